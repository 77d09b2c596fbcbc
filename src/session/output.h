#pragma once

#include <string>
#include <string_view>
#include <vector>

struct Session;

// Appends a fragment (plain "<td>" cells become lime) and a "<br>" to the output document, shows
// it and lets pending events run. Does nothing while output is suppressed.
void WriteOutput(Session& session, std::string_view html);

// Empties the document, also while output is suppressed.
void ClearOutput(Session& session);

// The output's HTML conventions.
namespace html {
std::string ErrorLine(std::string_view text);    // red
std::string Note(std::string_view text);         // yellow
std::string KeywordHint(std::string_view word);  // cyan
std::string Heading(std::string_view text);      // <h3>

// Names and file names shown as text: "<", ">" and "&" are escaped and control bytes (a NUL in a
// header, say) appear as U+FFFD.
std::string Text(std::string_view text);

// Builds a "<table>" row by row; plain cells are rendered lime by WriteOutput.
class Table {
 public:
  Table& Row(const std::vector<std::string>& cells);
  std::string Html() const { return text_ + "</table>"; }

 private:
  std::string text_ = "<table>";
};
}  // namespace html
