#include "console/journal.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "platform/text_file.h"
#include "session/session.h"

void JournalSave(Session& session) {
  const auto name = session.Window.RunFileDialog(WindowServices::Dialog::SaveJournal);
  if (!name || name->empty()) return;
  std::string text;
  for (const auto& line : session.Window.JournalLines()) text += line + '\n';
  ReplacingFileWriter file(*name);
  file.Write(text);
  if (!file.Close()) {
    SetError(session, 3, *name + ": " + file.Error());
    return;
  }
  session.Window.JournalSaved();
}

void TerminalLoad(Session& session) {
  const auto name = session.Window.RunFileDialog(WindowServices::Dialog::OpenTerminal);
  if (!name || name->empty()) return;
  std::error_code exists_error;
  if (!std::filesystem::exists(*name, exists_error)) return;
  std::ifstream file(*name, std::ios::binary);
  if (!file) {
    SetError(session, 3, *name + ": " + std::strerror(errno));
    return;
  }
  // A line ends at LF, CR LF or a lone CR; lines read before a failure stay in the terminal.
  std::string terminal, line;
  bool first = true;
  auto flush_line = [&] {
    if (!first) terminal += '\n';
    terminal += line;
    line.clear();
    first = false;
  };
  char c;
  bool pending = false;  // a line has started (text or an end seen)
  while (file.get(c)) {
    if (c == '\n') {
      flush_line();
      pending = false;
    } else if (c == '\r') {
      flush_line();
      pending = false;
      if (file.peek() == '\n') file.get();
    } else {
      line.push_back(c);
      pending = true;
    }
  }
  if (pending) flush_line();
  if (file.bad()) SetError(session, 3, *name + ": " + std::strerror(errno));
  session.Window.SetTerminalText(terminal);
}
