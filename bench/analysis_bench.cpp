// The analyses at the sizes users run them: coma over 6 variables of 2,000 cases (42 estimations
// with the full bootstrap, as by default), rmt and stag on 100,000 observations.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <string>

#include "test_session.h"
#include "workspace/registry.h"

namespace {

// Six variables with 5 ordered categories that share one latent factor, so every pair is
// correlated.
void FillOrdinalColumns(Session& s, int cases) {
  std::mt19937 rng(11);
  std::normal_distribution<double> normal;
  s.Table.ObsCount = cases;
  for (int v = 0; v < 6; ++v) AddVariable(s, "v" + std::to_string(v + 1));
  for (int i = 0; i < cases; ++i) {
    const double factor = normal(rng);
    for (int v = 0; v < 6; ++v) {
      const double latent = 0.6 * factor + 0.8 * normal(rng);
      s.Table.Data[v][i] = std::floor(std::clamp(latent * 1.2 + 2.5, 0.0, 4.0));
    }
  }
}

void FillContinuousColumn(Session& s, int cases) {
  std::mt19937 rng(12);
  std::normal_distribution<double> normal(0.05, 1.0);
  s.Table.ObsCount = cases;
  const int x = AddVariable(s, "x");
  for (int i = 0; i < cases; ++i) s.Table.Data[x][i] = normal(rng);
}

// One run of `script` an iteration, on the data already in the session.
void RunEachIteration(benchmark::State& state, TestSession& test, const std::string& script) {
  for (auto _ : state) {
    test.Run(script);
    benchmark::DoNotOptimize(test.session.OutputHTML.size());
  }
}

void BM_Coma6Variables2000Cases(benchmark::State& state) {
  TestSession test;
  FillOrdinalColumns(test.session, 2000);
  RunEachIteration(state, test, "$seed 5\ncoma v1 v2 v3 v4 v5 v6");
}

void BM_Rmt100000(benchmark::State& state) {
  TestSession test;
  FillContinuousColumn(test.session, 100000);
  RunEachIteration(state, test, "rmt x - 0,05");
}

void BM_Stag100000(benchmark::State& state) {
  TestSession test;
  FillContinuousColumn(test.session, 100000);
  RunEachIteration(state, test, "stag MEAN(m;x) / SUM(s;x)");
}

}  // namespace

BENCHMARK(BM_Coma6Variables2000Cases)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_Rmt100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Stag100000)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
