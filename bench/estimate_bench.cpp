// A whole ESTIMATE run (coding, stacking, all bootstrap passes, quantiles, fit) for the benchmark
// model: 5 predictors, Y with 5 categories, deterministic data; R = max(round(1e6 / n), 100);
// with the tabulated (exact = 0) or the exact (exact = 1) normal distribution function. The
// BM_Pass* benchmarks time the parts of one bootstrap pass of the same model on one thread.
#include <benchmark/benchmark.h>

#include "../tests/model/model_fixtures.h"
#include "model/estimate_driver.h"
#include "model/model_command.h"
#include "model/newton_solver.h"
#include "session/random.h"
#include "test_session.h"

namespace {

// The benchmark model over n cases, its data stacked.
struct BenchModel {
  explicit BenchModel(int n) {
    model_fixtures::SetTable(session, model_fixtures::OrdinalNames(5), model_fixtures::OrdinalData(n, 5, 5));
    std::vector<std::string> words{"model"};
    for (const auto& name : model_fixtures::OrdinalNames(5)) words.push_back(name);
    RunModel(session, words);
    session.SuppressOutput = true;
  }
  // The stacked data set without the bootstrap: one pass, the full sample.
  StackedProblem Problem() {
    session.settings.BbcOn = false;
    session.SkipBootstrap = true;
    RunEstimate(session, {"estimate"});
    return ReadStackedData(session.Model.StackedData, 5, session.Model.CutCount);
  }

  TestSession test;
  Session& session = test.session;
};

// One pass's draws as RunBootstrap makes them.
void DrawPass(Session& session, int m, std::vector<std::uint32_t>& draws, PassCounts& counts) {
  IntegerDraws(session, static_cast<std::uint32_t>(m), draws.data(), draws.size());
  for (std::uint32_t j : draws) counts.Add(j);
}

void BM_Estimate(benchmark::State& state) {
  BenchModel bench(static_cast<int>(state.range(0)));
  Session& session = bench.session;
  session.Model.BootstrapThreads = static_cast<int>(state.range(1));
  session.settings.CdfPrecise = state.range(2) != 0;
  bench.test.window.seed_text = "12345";
  for (auto _ : state) {
    RunEstimate(session, {"estimate"});
    benchmark::DoNotOptimize(session.Results.LastR2P);
  }
  state.counters["passes"] = session.Model.ReplicationCount;
  state.counters["columns"] = static_cast<double>(session.Model.StackedData[0].size());
}

// One pass of the benchmark model: its stacked problem and the counts of its drawn columns, from
// a fixed seed.
struct PassBench {
  explicit PassBench(int n)
      : bench(n), problem(bench.Problem()), draws(static_cast<std::size_t>(problem.Columns)), counts(problem.Columns) {
    ApplySeed(bench.session, 12345);
  }
  void Draw() { DrawPass(bench.session, problem.Columns, draws, counts); }

  BenchModel bench;
  StackedProblem problem;
  std::vector<std::uint32_t> draws;
  PassCounts counts;
};

// Drawing m indices and counting them.
void BM_PassDraw(benchmark::State& state) {
  PassBench pass(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    pass.Draw();
    pass.counts.Clear();
  }
  state.counters["ns/draw"] = benchmark::Counter(static_cast<double>(state.iterations()) * pass.problem.Columns,
                                                 benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// Building the sample from the counts (compact = 1: response and count packed, where the model
// allows; 0: apart).
void BM_PassBuild(benchmark::State& state) {
  PassBench pass(static_cast<int>(state.range(0)));
  pass.Draw();
  const SampleLayout layout = state.range(1) != 0 ? SampleLayout::Compact : SampleLayout::Wide;
  PassSample sample;
  for (auto _ : state) {
    BuildPassSample(pass.problem, pass.counts, sample, layout);
    benchmark::DoNotOptimize(sample.X.data());
  }
  state.counters["ns/column"] = benchmark::Counter(static_cast<double>(state.iterations()) * pass.problem.Columns,
                                                   benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// Solving one pass from its sample; the counter gives the time per sample column and iteration.
void BM_PassSolve(benchmark::State& state) {
  PassBench pass(static_cast<int>(state.range(0)));
  pass.Draw();
  PassSample sample;
  BuildPassSample(pass.problem, pass.counts, sample, state.range(2) != 0 ? SampleLayout::Compact : SampleLayout::Wide);
  const CdfMode mode = state.range(1) != 0 ? CdfMode::Exact : CdfMode::Tabulated;
  double column_iterations = 0;
  for (auto _ : state) {
    const PassSolution solution = SolvePass(sample, pass.problem, mode);
    benchmark::DoNotOptimize(solution.Beta.data());
    column_iterations += static_cast<double>(sample.GroupStart.back()) * solution.Iterations;
  }
  state.counters["ns/column/iteration"] =
      benchmark::Counter(column_iterations, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

}  // namespace

BENCHMARK(BM_PassDraw)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PassBuild)->ArgNames({"n", "compact"})->ArgsProduct({{1000000}, {0, 1}})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PassSolve)
    ->ArgNames({"n", "exact", "compact"})
    ->ArgsProduct({{20000, 1000000}, {0, 1}, {0, 1}})
    ->Unit(benchmark::kMillisecond);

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
