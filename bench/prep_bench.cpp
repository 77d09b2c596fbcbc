// Data preparation commands at the sizes users run them: xlc (quadratic time in the complete cases)
// and aggr (observations times groups). Peak memory is the process's maximum resident set size.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <random>
#include <string>

#include "prep/aggr.h"
#include "prep/xlc.h"
#include "session/session.h"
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
BENCHMARK(BM_Xlc)->Arg(20000)->Arg(100000)->Iterations(1)->Unit(benchmark::kMillisecond);

// n observations in `groups` groups with two value columns and a time; weighting on.
void FillGroups(Session& session, int n, int groups) {
  std::mt19937 generator(5);
  std::uniform_real_distribution<double> value(0.0, 100.0);
  session.Table = DataTable{};
  session.Table.ObsCount = n;
  const int id = AddVariable(session, "id"), t = AddVariable(session, "t"), v = AddVariable(session, "v"),
            u = AddVariable(session, "u"), w = AddVariable(session, "w");
  for (int i = 0; i < n; ++i) {
    auto& data = session.Table.Data;
    data[id][i] = static_cast<double>(generator() % static_cast<unsigned>(groups));
    data[t][i] = static_cast<double>(i);
    data[v][i] = value(generator);
    data[u][i] = value(generator);
    data[w][i] = 0.5 + value(generator) / 100.0;
  }
  session.Weighting = {true, w, "w"};
}

void BM_Aggr(benchmark::State& state) {
  TestSession test;
  for (auto _ : state) {
    state.PauseTiming();
    FillGroups(test.session, static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    test.session.Args = {"aggr", "id", "/MEAN:", "v", "u", "/SUM:", "v", "u", "/CLATEST(t):", "v", "u"};
    state.ResumeTiming();
    AggrCommand(test.session);
    if (test.session.Result.LastError != 0) state.SkipWithError(test.session.Result.LastErrorText.c_str());
  }
}
BENCHMARK(BM_Aggr)->Args({100000, 1000})->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
