/*
 * Builds HTML fragments and writes them into the session's output document. WriteOutput is the one
 * way in: it colours plain cells, forces valid UTF-8, appends to Session::OutputHTML and hands
 * just the new fragment to the window. The html helpers escape names, format numbers with the
 * display settings and assemble tables from Cell values whose HTML is already escaped or fixed.
 */
#include "session/output.h"

#include <algorithm>

#include "session/number_text.h"
#include "session/session.h"
#include "session/utf8_text.h"
#include "session/word_rules.h"

namespace {

// Only the exact text "<td>" is matched, so a cell written with attributes of its own keeps them
// and gets no lime.
std::string ColorPlainCells(std::string_view html) { return ReplaceEvery(html, "<td>", "<td style=\"color: lime;\">"); }

}  // namespace

void WriteOutput(Session& session, std::string_view html) {
  if (session.SuppressOutput) return;
  std::string fragment = ValidUtf8(ColorPlainCells(html));
  fragment += "<br>";
  // OutputHTML keeps the whole document while the window is given only the new fragment;
  // ProcessEvents lets pending events run before the caller goes on.
  session.OutputHTML += fragment;
  session.Window.OutputAppended(fragment);
  session.Window.ProcessEvents();
}

void ClearOutput(Session& session) {
  const bool suppressed = session.SuppressOutput;
  // Suppression is lifted just for the clear so that the document and pane are emptied and get
  // their single "<br>" from WriteOutput; the caller's setting is put back afterwards.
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
        // The cast matters: char may be signed, and bytes of multi-byte UTF-8 characters would
        // then test below 32 and be replaced. Tabs and line breaks count as control bytes here.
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

std::string Number(const Session& session, double value) {
  // The setting is clamped to 1 .. 15, so a zero or negative value still shows one significant
  // digit.
  const int digits = std::clamp(session.settings.DisplayDigits, 1, kMostSignificantDigits);
  return Text(FormatNumber(value, session.settings.DecimalSeparator, digits));
}

Cell Cell::Bold(std::string_view text) { return Markup("<b>" + Text(text) + "</b>"); }
Cell Cell::Number(const Session& session, double value) { return Markup(html::Number(session, value)); }

Cell Cell::Labelled(const Session& session, double value, const ValueLabels& labels) {
  return Cell(LabelledNumber(value, session.settings.DecimalSeparator, labels, session.settings.DisplayDigits));
}
Cell Cell::Spacer() { return Markup("&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;"); }

Cell Cell::Markup(std::string html) {
  Cell cell;
  cell.html_ = std::move(html);
  return cell;
}

Table& Table::Header(const std::vector<std::string>& titles) {
  text_ += "<tr>";
  // Titles are escaped through Cell::Bold; cells in Row are used as they are, since each Cell
  // already holds finished HTML.
  for (const auto& title : titles) text_ += "<td>" + Cell::Bold(title).Html() + "</td>";
  text_ += "</tr>";
  return *this;
}

Table& Table::Row(const std::vector<Cell>& cells) {
  text_ += "<tr>";
  for (const auto& cell : cells) text_ += "<td>" + cell.Html() + "</td>";
  text_ += "</tr>";
  return *this;
}

}  // namespace html
