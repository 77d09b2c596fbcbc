// CSV import of arbitrary bytes, and export of what it read.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "fuzz_session.h"
#include "workspace/csv_io.h"
#include "workspace/import_command.h"

namespace {

TextFileRead Read(std::string text) {
  TextFileRead read;
  read.status = TextFileRead::Status::Ok;
  read.text = std::move(text);
  return read;
}

std::string Exported(const DataTable& table) {
  std::string out;
  AppendCsvHeader(out, table);
  for (int row = 0; row < table.ObsCount; ++row) AppendCsvRow(out, table, row);
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  FuzzSession first;
  ImportFileText(first.session, "fuzz.csv", Read(bytes));
  CheckTableShape(first.session);
  const DataTable& table = first.session.Table;
  if (first.session.Result.LastError != 0 || table.VarNames.empty()) return 0;
  // A lone header field of nothing but unprintable bytes leaves one variable named "": its
  // export starts with an empty line, which import refuses as a file without variables.
  if (table.VarNames.size() == 1 && table.VarNames[0].empty()) return 0;

  // What export writes, import reads back to the same table.
  const std::string exported = Exported(table);
  FuzzSession second;
  ImportFileText(second.session, "fuzz.csv", Read(exported));
  CheckTableShape(second.session);
  const std::string again = Exported(second.session.Table);
  if (second.session.Result.LastError != 0 || again != exported) {
    std::fprintf(stderr, "tavex fuzz: export and import disagree\nfirst:\n%s\nsecond:\n%s\n", exported.c_str(),
                 again.c_str());
    std::abort();
  }
  return 0;
}
