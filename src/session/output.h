#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "session/data_table.h"

struct Session;

// Appends a fragment (plain "<td>" cells become lime) and a "<br>" to the output document, shows
// it and lets pending events run. Does nothing while output is suppressed. NUL bytes and bytes
// that are not UTF-8 become U+FFFD, so that the document is always valid UTF-8.
void WriteOutput(Session& session, std::string_view html);

// Empties the document, also while output is suppressed.
void ClearOutput(Session& session);

// The output's HTML conventions.
namespace html {
std::string ErrorLine(std::string_view text);    // red
std::string Note(std::string_view text);         // yellow
std::string KeywordHint(std::string_view word);  // cyan
std::string Heading(std::string_view text);      // <h3>

// A number of a result table or result line: the number text with the "$digits" setting.
// Everything that is read back (export, compute, substitutions) keeps the full number text.
std::string Number(const Session& session, double value);

// Names and file names shown as text: "<", ">" and "&" are escaped and control bytes (a NUL in a
// header, say) appear as U+FFFD.
std::string Text(std::string_view text);

// The number text of a result (the session's decimal separator and display digits), as HTML.
std::string Number(const Session& session, double value);

// One table cell. A cell made from a text escapes it, so that a name read from data never
// becomes markup; the named constructors make the other kinds.
class Cell {
 public:
  Cell() = default;
  Cell(const char* text) : Cell(std::string_view(text)) {}
  Cell(const std::string& text) : Cell(std::string_view(text)) {}
  Cell(std::string_view text) : html_(Text(text)) {}

  static Cell Bold(std::string_view text);
  static Cell Number(const Session& session, double value);
  // The number followed by its value label, if it has one: "2 (some)".
  static Cell Labelled(const Session& session, double value, const ValueLabels& labels);
  // Five non-breaking blanks that hold columns apart.
  static Cell Spacer();
  // Fixed HTML of the program's own ("R²<sub>P</sub>"); never a name.
  static Cell Markup(std::string html);

  const std::string& Html() const { return html_; }

 private:
  std::string html_;
};

// Builds a "<table>" row by row; plain cells are rendered lime by WriteOutput.
class Table {
 public:
  // A row of bold titles.
  Table& Header(const std::vector<std::string>& titles);
  Table& Row(const std::vector<Cell>& cells);
  std::string Html() const { return text_ + "</table>"; }

 private:
  std::string text_ = "<table>";
};
}  // namespace html
