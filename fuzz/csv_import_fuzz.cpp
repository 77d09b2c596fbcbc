// CSV import of arbitrary bytes, and export of what it read.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <string>
#include <string_view>

#include "console/startup.h"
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

// What an import writes grows with the number of names it renames, not with their length: a
// name is echoed with at most 200 characters (800 bytes of UTF-8, each escaped to at most five).
void CheckOutputBounded(const Session& session, std::string_view bytes) {
  const std::string_view header = bytes.substr(0, bytes.find_first_of("\r\n"));
  const auto names = static_cast<std::size_t>(std::count(header.begin(), header.end(), ';')) + 1;
  const std::size_t written = session.OutputHTML.size() - Banner().size();
  if (written <= 1000 + names * 2 * 5 * 800) return;
  std::fprintf(stderr, "tavex fuzz: %zu names gave %zu bytes of output\n", names, written);
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  FuzzSession first;
  try {
    ImportFileText(first.session, "fuzz.csv", Read(bytes));
  } catch (const std::bad_alloc&) {
    // A table larger than the memory is refused before it is built; the command guard turns
    // the refusal into the "not enough memory" line.
    CheckTableShape(first.session);
    return 0;
  }
  CheckTableShape(first.session);
  CheckTableFitsMemory(first.session);
  CheckOutputIsUtf8(first.session);
  CheckOutputBounded(first.session, bytes);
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
