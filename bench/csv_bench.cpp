// Import and export of a table of 100,000 observations and 20 variables through the commands,
// with a temporary file on the local disk.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <random>

#include "console/runner.h"
#include "test_session.h"

namespace {

// 100,000 rows by 20 variables gives 2,000,000 cells for each export or import, and FillTable
// switches the value shape on v % 4, so each of the four shapes fills 5 columns.
constexpr int kRows = 100'000;
constexpr int kVars = 20;

// Values of mixed shapes: fractions with 15 digits, whole numbers, small and large magnitudes,
// and a few missing values.
void FillTable(Session& session) {
  // A fixed seed makes every run write the same bytes, so the "bytes" counter and the times can be
  // compared between runs.
  std::mt19937 rng(7);
  std::uniform_real_distribution<double> uniform(0.0, 1.0);
  DataTable& table = session.Table;
  table.ObsCount = kRows;
  table.VarNames.clear();
  // VarNames is cleared and the columns are replaced together, so name k always belongs to column
  // k.
  table.Data.assign(kVars, Txlist(kRows));
  for (int v = 0; v < kVars; ++v) {
    table.VarNames.push_back("var" + std::to_string(v));
    for (int i = 0; i < kRows; ++i) {
      const double u = uniform(rng);
      double value;
      // Example: var0 holds fractions below 1000, var1 whole numbers 0 to 99, var2 values below
      // 1e-7, and var3 is missing for u < 0.05 (about 5%) and otherwise below 1e20.
      switch (v % 4) {
        case 0:
          value = u * 1000.0;
          break;
        case 1:
          value = std::floor(u * 100.0);
          break;
        case 2:
          value = u * 1e-7;
          break;
        default:
          value = u < 0.05 ? kMissing : u * 1e20;
          break;
      }
      table.Data[v][i] = value;
    }
  }
}

std::string TempCsv() {
  // The process id in the name keeps two benchmark processes running at once from writing the same
  // file.
  return (std::filesystem::temp_directory_path() / ("tavex-csv-bench-" + std::to_string(getpid()) + ".csv")).string();
}

void RunStatement(TestSession& test, const std::string& statement) {
  // The first 6 characters are the command word and the rest starts after the space at index 6, so
  // "export /tmp/a.csv" becomes {"export", "/tmp/a.csv"}; this only works for six-letter commands.
  test.session.Args = {statement.substr(0, 6), statement.substr(7)};
  Dispatch(test.session);
  // Clearing the output stops OutputHTML from growing over thousands of iterations.
  test.session.OutputHTML.clear();
}

void BM_Export(benchmark::State& state) {
  TestSession test;
  FillTable(test.session);
  const std::string file = TempCsv();
  for (auto _ : state) RunStatement(test, "export " + file);
  state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(file));
  std::remove(file.c_str());
}
BENCHMARK(BM_Export)->Unit(benchmark::kMillisecond);

void BM_Import(benchmark::State& state) {
  TestSession test;
  FillTable(test.session);
  const std::string file = TempCsv();
  // One export before the loop creates the file that every timed import reads back.
  RunStatement(test, "export " + file);
  for (auto _ : state) {
    RunStatement(test, "import " + file);
    if (test.session.Table.ObsCount != kRows) state.SkipWithError("import lost rows");
  }
  std::remove(file.c_str());
}
BENCHMARK(BM_Import)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
