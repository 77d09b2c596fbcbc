#include "workspace/export_command.h"

#include "platform/text_file.h"
#include "session/output.h"
#include "session/session.h"
#include "workspace/csv_io.h"
#include "workspace/csv_messages.h"

void ExportCommand(Session& session) {
  session.settings.DecimalSeparator = ',';
  WriteOutput(session, "");
  if (session.Args.size() < 2) {
    session.Args.resize(2);
    const auto chosen = session.Window.RunFileDialog(WindowServices::Dialog::SaveCsv);
    if (!chosen || chosen->empty()) return;
    session.Args[1] = *chosen;
  }
  const std::string name = session.Args[1];
  WriteOutput(session, ExportingLine(name));

  const DataTable& table = session.Table;
  ReplacingFileWriter file(name);
  // Written in pieces so that a large table never needs its whole text in memory.
  constexpr std::size_t kPiece = 1 << 20;
  std::string text;
  text.reserve(kPiece + 4096);
  AppendCsvHeader(text, table);
  for (int row = 0; row < table.ObsCount && !file.Failed(); ++row) {
    AppendCsvRow(text, table, row);
    if (text.size() >= kPiece) {
      file.Write(text);
      text.clear();
    }
  }
  file.Write(text);
  if (!file.Close()) SetError(session, 3, file.Error());
  WriteOutput(session, TableSummary(table));
}
