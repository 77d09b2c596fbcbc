/*
 * Reads the separator a /SEP: option names, for import and export alike.
 */
#include "workspace/csv_options.h"

#include "session/word_rules.h"

std::optional<char> ReadSeparatorOption(std::string_view word) {
  constexpr std::string_view kPrefix = "/SEP:";
  // At least one character must follow the prefix, so a bare "/SEP:" gives nothing.
  if (word.size() <= kPrefix.size() || AsciiUpper(word.substr(0, kPrefix.size())) != kPrefix) return std::nullopt;
  const std::string_view named = word.substr(kPrefix.size());
  // One character is taken as is, so /SEP:t is 't' while /SEP:tab is a tab.
  if (named.size() == 1) return named.front();
  if (AsciiUpper(named) == "TAB") return '\t';
  return std::nullopt;
}
