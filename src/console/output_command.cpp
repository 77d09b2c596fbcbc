/*
 * Handles "clrscr" and the output subcommands, which are matched on the upper-cased second word;
 * an absent or unknown subcommand does nothing.
 */
#include "console/output_command.h"

#include "console/output_file.h"
#include "platform/addresses.h"
#include "session/output.h"
#include "session/session.h"
#include "session/word_rules.h"

void Clrscr(Session& session) { ClearOutput(session); }

void OutputCommand(Session& session) {
  if (session.Args.size() < 2) return;
  const std::string word = AsciiUpper(session.Args[1]);
  if (word == "COPY") {
    session.Window.SetClipboardText(session.OutputHTML);
  } else if (word == "CLR") {
    // CLR keeps a single line break rather than an empty document. The window hears of it only
    // when output is not suppressed.
    session.OutputHTML = "<br>";
    if (!session.SuppressOutput) session.Window.OutputReplaced(session.OutputHTML);
    WriteOutput(session, "");
  } else if (word == "REND") {
    session.Desk.OpenUrl(addresses::kRenderer);
  } else if (word == "SAVE") {
    OutputSave(session);
  }
}
