// compute over 100,000 observations and a loop of 10,000 turns.
#include <benchmark/benchmark.h>

#include <random>

#include "expr/evaluator.h"
#include "test_session.h"

namespace {

constexpr int kObservations = 100000;

// The table is replaced by four columns, x, x1, x2 and x3, of standard normal values from seed 1,
// so every benchmark sees the same data.
void FillTable(Session& session) {
  std::mt19937 generator(1);
  std::normal_distribution<double> normal(0.0, 1.0);
  session.Table = DataTable{};
  session.Table.ObsCount = kObservations;
  for (const char* name : {"x", "x1", "x2", "x3"}) {
    session.Table.VarNames.push_back(name);
    Txlist column(kObservations);
    for (double& value : column) value = normal(generator);
    session.Table.Data.push_back(column);
  }
}

void Compute(benchmark::State& state, const char* statement) {
  TestSession test;
  FillTable(test.session);
  for (auto _ : state) {
    test.Run(statement);
    // Reading the last cell keeps the statement's work from counting as unused.
    benchmark::DoNotOptimize(test.session.Table.Data.back().back());
  }
  // Items are observations, so the report gives a rate per observation and not per statement.
  state.SetItemsProcessed(state.iterations() * kObservations);
}

void BM_ComputeArithmetic(benchmark::State& state) { Compute(state, "compute y (x1*2+x2)/3-$ABS(x3)"); }
void BM_ComputeMinusMean(benchmark::State& state) { Compute(state, "compute z x-$MEAN(x)"); }
// Each argument is separated by ';' and 0,5 is written with a decimal comma, as the scripts write
// numbers.
void BM_ComputeMedian(benchmark::State& state) { Compute(state, "compute q $QUANTILE(x;0,5)"); }

// The same arithmetic through the text evaluator, as compute runs it when an expression cannot
// be compiled.
void BM_TextEvaluatorArithmetic(benchmark::State& state) {
  TestSession test;
  FillTable(test.session);
  // The expression text is evaluated once for each observation, 100,000 calls an iteration, so
  // this can be compared with BM_ComputeArithmetic.
  for (auto _ : state)
    for (int obs = 0; obs < kObservations; ++obs)
      benchmark::DoNotOptimize(EvaluateExpression(test.session, "(x1*2+x2)/3-$ABS(x3)", obs));
  state.SetItemsProcessed(state.iterations() * kObservations);
}

void BM_Loop10000Turns(benchmark::State& state) {
  TestSession test;
  // A fresh table with one observation gives s a single cell.
  test.session.Table = DataTable{};
  test.session.Table.ObsCount = 1;
  test.session.Table.VarNames = {"s"};
  test.session.Table.Data = {{0.0}};
  for (auto _ : state) {
    // s is set to 0 only once, before the timing loop, so its sum carries over between iterations
    // while k restarts at 0 and makes 10,000 turns each run.
    test.Run("loop k while $IS(k;<;10000)\nloop init 0\ncompute s s+[[k]]\nloop turn k+1");
    benchmark::DoNotOptimize(test.session.Table.Data[0][0]);
  }
}

}  // namespace

// Each of these reports milliseconds because one iteration covers 100,000 observations or 10,000
// turns.
BENCHMARK(BM_ComputeArithmetic)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ComputeMinusMean)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ComputeMedian)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TextEvaluatorArithmetic)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Loop10000Turns)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
