/*
 * Cuts text at each LF and drops a CR before it, so "a\r\nb\n" gives "a" and "b", with no empty
 * third line.
 */
#include "platform/terminal_lines.h"

#include <algorithm>

std::vector<std::string> SplitTerminalLines(std::string_view text) {
  std::vector<std::string> lines;
  while (!text.empty()) {
    const std::size_t end = std::min(text.find('\n'), text.size());
    std::string_view line = text.substr(0, end);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.emplace_back(line);
    text.remove_prefix(std::min(end + 1, text.size()));
  }
  return lines;
}
