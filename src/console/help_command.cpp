/*
 * Maps a typed word to a reference topic and asks the window to show it. HelpCommand reports a
 * word that names nothing as an error, and writes a note when the window shows no help.
 */
#include "console/help_command.h"

#include "console/keyword_table.h"
#include "expr/functions.h"
#include "session/output.h"
#include "session/session.h"
#include "session/word_rules.h"

std::optional<std::string> HelpTopic(std::string_view word) {
  if (word.empty()) return std::nullopt;
  if (IsKnownCommand(word)) return AsciiLower(word);
  std::string_view name = word;
  if (name.starts_with('$')) name.remove_prefix(1);
  // Cuts the name at the first "(", so "$mean(x)" and "mean(x)" both look up "mean"; with no "(",
  // find gives npos and the whole name stays.
  name = name.substr(0, name.find('('));
  // A found function has a non-empty name; an empty lookup name, as from "$" alone or "(x)", gives
  // nothing.
  if (name.empty() || FindFunction(name).name.empty()) return std::nullopt;
  return "$" + AsciiUpper(name);
}

void HelpCommand(Session& session) {
  std::string topic;
  if (session.Args.size() > 1) {
    const auto found = HelpTopic(session.Args[1]);
    if (!found) {
      SetError(session, 1, "[HELP] no command or function is called " + html::Text(session.Args[1]));
      return;
    }
    topic = *found;
  }
  // ShowHelp returning false leads to a note in the output, not an error, so the statement still
  // counts as succeeded.
  if (!session.Window.ShowHelp(topic))
    WriteOutput(session, html::Note("help: the help window opens only in the desktop program; the command reference "
                                    "is docs/commands.md."));
}
