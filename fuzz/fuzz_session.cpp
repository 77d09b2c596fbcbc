#include "fuzz_session.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "console/startup.h"
#include "platform/system_memory.h"
#include "session/utf8_text.h"

FuzzSession::FuzzSession() : session(window, offline_http, desktop) { StartSession(session, 20261212u); }

// Replaces the core's definition at link time: commands that size a table from their input
// refuse one larger than this, as they would on a small machine. Without it a legitimate
// "cadd 100000000" over a few variables allocates gigabytes and reads as an out-of-memory
// finding.
double PhysicalMemoryBytes() { return kFuzzMemoryBytes; }

void EnterScratchFolder() {
  std::error_code error;
  std::filesystem::create_directories("fuzz-scratch", error);
  if (error || chdir("fuzz-scratch") != 0) {
    std::perror("tavex fuzz: scratch folder");
    std::abort();
  }
}

void CheckTableShape(const Session& session) {
  const DataTable& table = session.Table;
  bool sound = table.ObsCount >= 0 && table.Data.size() == table.VarNames.size();
  for (const auto& column : table.Data) sound = sound && column.size() == static_cast<std::size_t>(table.ObsCount);
  if (!sound) {
    std::fprintf(stderr, "tavex fuzz: the data table lost its shape (%zu names, %zu columns, %d observations)\n",
                 table.VarNames.size(), table.Data.size(), table.ObsCount);
    std::abort();
  }
}

void CheckTableFitsMemory(const Session& session) {
  const DataTable& table = session.Table;
  double bytes = static_cast<double>(table.VarNames.size()) * (sizeof(std::string) + sizeof(Txlist));
  for (const auto& name : table.VarNames) bytes += static_cast<double>(name.size());
  bytes += static_cast<double>(table.VarNames.size()) * table.ObsCount * sizeof(double);
  if (bytes > kFuzzMemoryBytes) {
    std::fprintf(stderr, "tavex fuzz: a table of %.0f bytes was built on a machine of %.0f\n", bytes, kFuzzMemoryBytes);
    std::abort();
  }
}

void CheckOutputIsUtf8(const Session& session) {
  if (ValidUtf8(session.OutputHTML) == session.OutputHTML) return;
  std::fprintf(stderr, "tavex fuzz: the output document is not valid UTF-8\n");
  std::abort();
}
