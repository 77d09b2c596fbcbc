/*
 * Saves the journal lines to a file and loads a file into the terminal, each through a file
 * dialog. A cancelled dialog or an empty name does nothing, and a failed write or read becomes an
 * error with code 3.
 */
#include "console/journal.h"

#include <string>
#include <string_view>

#include "platform/text_file.h"
#include "session/output.h"
#include "session/session.h"
#include "workspace/csv_io.h"

void JournalSave(Session& session) {
  const auto name = session.Window.RunFileDialog(WindowServices::Dialog::SaveJournal);
  if (!name || name->empty()) return;
  std::string text;
  // Every line, the last one included, ends with a line break.
  for (const auto& line : session.Window.JournalLines()) text += line + '\n';
  if (const auto error = ReplaceTextFile(*name, text)) {
    SetError(session, 3, html::Text(*name) + ": " + *error);
    return;
  }
  // Reached only after a successful write, so the window never hears of a failed save as saved.
  session.Window.JournalSaved();
}

void TerminalLoad(Session& session) {
  const auto name = session.Window.RunFileDialog(WindowServices::Dialog::OpenTerminal);
  if (!name || name->empty()) return;
  const TextFileRead read = ReadTextFile(*name);
  // A missing file is passed over silently, unlike a read failure.
  if (read.status == TextFileRead::Status::Missing) return;
  if (read.status == TextFileRead::Status::Failed) {
    SetError(session, 3, html::Text(*name) + ": " + read.error);
    if (read.text.empty()) return;  // not opened: the terminal stays as it was
  }
  // Lines read before a failure stay in the terminal.
  std::string terminal;
  bool first = true;
  CsvLineCursor lines(read.text);
  // Joins the cursor's lines with a line break between each pair and none after the last; `first`
  // is cleared only after the first line is appended.
  for (std::string_view line; lines.Next(line); first = false) {
    if (!first) terminal += '\n';
    terminal += line;
  }
  session.Window.SetTerminalText(terminal);
}
