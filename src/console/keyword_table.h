#pragma once

#include <span>
#include <string_view>

struct Session;

using CommandHandler = void (*)(Session&);

struct Keyword {
  std::string_view word;  // lower case
  CommandHandler handler;
};

// Every command of the language, in one table.
std::span<const Keyword> Keywords();

// The handler of a lower-cased command word, or nullptr.
CommandHandler FindCommand(std::string_view word);

// Whether the dispatcher would run `word` as a command: compared after ASCII lower-casing, as
// the dispatcher compares the first word of a statement.
bool IsKnownCommand(std::string_view word);
