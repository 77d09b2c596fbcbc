#pragma once

#include <optional>
#include <string>
#include <string_view>

struct Session;

// The reference entry that `word` names: a command word in lower case, as the dispatcher reads
// it, or a function as "$NAME" (typed with or without its "$", in any case, arguments allowed).
// Nothing when the word names neither.
std::optional<std::string> HelpTopic(std::string_view word);

// help [WORD]: opens the help window at the command or function named, or at its beginning.
void HelpCommand(Session& session);
