#pragma once

#include <string>
#include <string_view>
#include <vector>

// The terminal's lines as the window counts them: an empty text has none, a final line end
// opens no further line, and a CR before a line end belongs to the line end.
std::vector<std::string> SplitTerminalLines(std::string_view text);
