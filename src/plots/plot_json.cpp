/*
 * Turns a PlotSpec into one line of JSON by appending to a single string: the three titles, then
 * each series in stored order with its kind, colour and points as [x, y] pairs. Text goes through
 * AppendString for quoting and escaping, and numbers go through AppendNumber.
 */
#include "plots/plot_json.h"

#include <charconv>
#include <cmath>

namespace {

void AppendString(std::string& out, const std::string& text) {
  static constexpr char kHex[] = "0123456789abcdef";
  out += '"';
  for (const char c : text) {
    // Read as unsigned so that bytes of 0x80 and above, such as those in UTF-8 sequences, are
    // copied unchanged instead of counting as below 0x20.
    const auto byte = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (byte < 0x20) {
      out += "\\u00";
      out += kHex[byte >> 4];
      out += kHex[byte & 0xf];
    } else {
      out += c;
    }
  }
  out += '"';
}

void AppendNumber(std::string& out, double value) {
  if (!std::isfinite(value)) {
    out += "null";
    return;
  }
  // The shortest text that reads back as the same double.
  char buffer[32];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  out.append(buffer, result.ptr);
}

const char* KindName(PlotSeries::Kind kind) {
  switch (kind) {
    case PlotSeries::Kind::Points:
      return "points";
    case PlotSeries::Kind::Line:
      return "line";
    case PlotSeries::Kind::Bars:
      return "bars";
  }
  // Reached only for a value outside the three enumerators, and such a series is written as
  // points.
  return "points";
}

}  // namespace

std::string PlotJson(const PlotSpec& spec) {
  std::string out = "{\"title\": ";
  AppendString(out, spec.title);
  out += ", \"x_title\": ";
  AppendString(out, spec.x_title);
  out += ", \"y_title\": ";
  AppendString(out, spec.y_title);
  out += ", \"series\": [";
  for (std::size_t s = 0; s < spec.series.size(); ++s) {
    const PlotSeries& series = spec.series[s];
    if (s > 0) out += ", ";
    out += "{\"kind\": \"";
    out += KindName(series.kind);
    out += "\", \"color\": ";
    AppendString(out, series.color);
    out += ", \"points\": [";
    for (std::size_t i = 0; i < series.points.size(); ++i) {
      if (i > 0) out += ", ";
      out += '[';
      AppendNumber(out, series.points[i].first);
      out += ", ";
      AppendNumber(out, series.points[i].second);
      out += ']';
    }
    out += "]}";
  }
  out += "]}\n";
  return out;
}
