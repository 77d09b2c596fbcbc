// Data preparation commands at the sizes users run them: xlc (quadratic in the complete cases)
// and aggr (observations times groups). Peak memory is the process's maximum resident set size.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <random>
#include <string>

#include "console/session.h"
#include "prep/xlc.h"
#include "test_session.h"
#include "workspace/registry.h"

namespace {

double PeakResidentMiB() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

// n cases of `inputs` variables drawn around five centres.
void FillClusters(Session& session, int n, int inputs) {
  std::mt19937 generator(11);
  std::normal_distribution<double> noise(0.0, 1.0);
  session.Table = DataTable{};
  session.Table.ObsCount = n;
  for (int j = 0; j < inputs; ++j) {
    std::string name = "x";
    name += std::to_string(j);  // g++ 12 warns falsely about "x" + std::to_string(j) at -O2
    const int v = AddVariable(session, name);
    for (int i = 0; i < n; ++i) session.Table.Data[v][i] = 4.0 * ((i * (j + 1)) % 5) + noise(generator);
  }
}

void BM_Xlc(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  TestSession test;
  FillClusters(test.session, n, 3);
  for (auto _ : state) {
    test.session.Args = {"xlc", "k", "x0", "x1", "x2"};
    XlcCommand(test.session);
    if (test.session.Result.LastError != 0) state.SkipWithError(test.session.Result.LastErrorText.c_str());
  }
  state.counters["peak_MiB"] = PeakResidentMiB();
}
BENCHMARK(BM_Xlc)->Arg(1000)->Arg(5000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Xlc)->Arg(20000)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
