#include "session/output.h"

#include "session/session.h"
#include "session/word_rules.h"

namespace {

std::string ColorPlainCells(std::string_view html) { return ReplaceEvery(html, "<td>", "<td style=\"color: lime;\">"); }

}  // namespace

void WriteOutput(Session& session, std::string_view html) {
  if (session.SuppressOutput) return;
  std::string fragment = ColorPlainCells(html);
  fragment += "<br>";
  session.OutputHTML += fragment;
  session.Window.OutputAppended(fragment);
  session.Window.ProcessEvents();
}

void ClearOutput(Session& session) {
  const bool suppressed = session.SuppressOutput;
  session.SuppressOutput = false;
  session.OutputHTML.clear();
  session.Window.OutputReplaced(session.OutputHTML);
  WriteOutput(session, "");
  session.SuppressOutput = suppressed;
}

namespace html {

std::string Text(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      default:
        if (static_cast<unsigned char>(c) < 32)
          out += "\xEF\xBF\xBD";
        else
          out.push_back(c);
    }
  }
  return out;
}

std::string ErrorLine(std::string_view text) { return "<font color=\"red\">" + std::string(text) + "</font>"; }
std::string Note(std::string_view text) { return "<font color=\"yellow\">" + std::string(text) + "</font>"; }
std::string KeywordHint(std::string_view word) { return "<font color=\"cyan\">" + std::string(word) + "</font>"; }
std::string Heading(std::string_view text) { return "<h3>" + std::string(text) + "</h3>"; }

Table& Table::Row(const std::vector<std::string>& cells) {
  text_ += "<tr>";
  for (const auto& cell : cells) text_ += "<td>" + cell + "</td>";
  text_ += "</tr>";
  return *this;
}

}  // namespace html
