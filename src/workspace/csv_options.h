#pragma once

#include <optional>
#include <string_view>

// The separator a /SEP: word names: its one character after "/SEP:", or a tab for TAB (any
// letter case); nothing for any other word.
std::optional<char> ReadSeparatorOption(std::string_view word);
