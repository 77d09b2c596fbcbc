// A whole ESTIMATE run (coding, stacking, all bootstrap passes, quantiles, fit) for the benchmark
// model: 5 predictors, Y with 5 categories, deterministic data; R = max(round(1e6 / n), 100);
// with the tabulated (exact = 0) or the exact (exact = 1) normal distribution function.
#include <benchmark/benchmark.h>

#include "../tests/model/model_fixtures.h"
#include "model/estimate_driver.h"
#include "model/model_command.h"
#include "test_session.h"

namespace {

void BM_Estimate(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  TestSession test;
  Session& session = test.session;
  model_fixtures::SetTable(session, model_fixtures::OrdinalNames(5), model_fixtures::OrdinalData(n, 5, 5));
  std::vector<std::string> words{"model"};
  for (const auto& name : model_fixtures::OrdinalNames(5)) words.push_back(name);
  RunModel(session, words);
  session.Model.BootstrapThreads = static_cast<int>(state.range(1));
  session.settings.CdfPrecise = state.range(2) != 0;
  test.window.seed_text = "12345";
  session.SuppressOutput = true;
  for (auto _ : state) {
    RunEstimate(session, {"estimate"});
    benchmark::DoNotOptimize(session.Results.LastR2P);
  }
  state.counters["passes"] = session.Model.ReplicationCount;
  state.counters["columns"] = static_cast<double>(session.Model.StackedData[0].size());
}

}  // namespace

BENCHMARK(BM_Estimate)
    ->ArgNames({"n", "threads", "exact"})
    ->Args({500, 2, 0})
    ->Args({2000, 2, 0})
    ->Args({2000, 2, 1})
    ->Args({10000, 2, 0})
    ->Args({50000, 2, 0})
    ->Args({50000, 2, 1})
    ->Args({2000, 1, 0})
    ->Args({50000, 1, 0})
    ->Args({1000000, 2, 0})
    ->Args({1000000, 2, 1})
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime();

BENCHMARK_MAIN();
