// The frequency chain and the order statistics on one million values with 1,000 distinct values,
// the size of a large data set; plus the per-call cost of the normal lookups.
#include <benchmark/benchmark.h>

#include <random>

#include "model/primitives.h"

namespace {

// rng() % 1000 gives 1,000 distinct codes, and dividing by 10 maps them to 0.0 through 99.9 in
// steps of 0.1, so 537 becomes 53.7.
constexpr int kValues = 1'000'000;
constexpr int kDistinct = 1'000;

// The data are built once, on the first call, and shared by every benchmark, so building them is
// never timed.
const Txlist& Data() {
  static const Txlist data = [] {
    std::mt19937 rng(1);
    Txlist x(kValues);
    for (double& v : x) v = static_cast<double>(rng() % kDistinct) / 10.0;
    return x;
  }();
  return data;
}

const Txlist& Weights() {
  static const Txlist weights = [] {
    std::mt19937 rng(2);
    Txlist w(kValues);
    // Weights run from 0.5 to 1.49 in steps of 0.01 and are never zero.
    for (double& v : w) v = 0.5 + (rng() % 100) / 100.0;
    return w;
  }();
  return weights;
}

void BM_DistinctValues(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(DistinctValues(Data()));
}

void BM_FrequencyTable(benchmark::State& state) {
  // Each iteration redoes the whole chain: the distinct values, their sort, then one count over
  // the million values.
  for (auto _ : state) benchmark::DoNotOptimize(CountFrequencies(SortDistinct(DistinctValues(Data())), Data()));
}

void BM_WeightedFrequencyTable(benchmark::State& state) {
  // This is the same chain as BM_FrequencyTable, with each value counted by its weight.
  for (auto _ : state)
    benchmark::DoNotOptimize(WeightedFrequencies(SortDistinct(DistinctValues(Data())), Data(), Weights()));
}

void BM_RankSort(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(RankSort(Data()));
}

void BM_Quantile(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(Quantile(Data(), 0.975, false));
}

void BM_WeightedQuantile(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(WeightedQuantile(Data(), Weights(), 0.5));
}

void BM_EmpiricalCdf(benchmark::State& state) {
  // 50.0 lies near the middle of the 0.0 to 99.9 range.
  for (auto _ : state) benchmark::DoNotOptimize(EmpiricalCdf(Data(), 50.0, false));
}

void BM_NormalCdf(benchmark::State& state) {
  double x = -4.2;
  for (auto _ : state) {
    benchmark::DoNotOptimize(NormalCdf(x));
    // x steps through -4.2 to 4.2 by 0.0137 (about 614 steps) and then wraps, so successive calls
    // see different arguments and not one cached value.
    x = x > 4.2 ? -4.2 : x + 0.0137;
  }
}

void BM_NormalQuantilePrecise(benchmark::State& state) {
  double p = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(NormalQuantilePrecise(p));
    // p starts at 0 and climbs by 0.0037; after 0.999 the next value, 1.0027, is also evaluated
    // before p wraps back to 0.
    p = p > 1 ? 0 : p + 0.0037;
  }
}

}  // namespace

BENCHMARK(BM_DistinctValues)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FrequencyTable)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WeightedFrequencyTable)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RankSort)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Quantile)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WeightedQuantile)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EmpiricalCdf)->Unit(benchmark::kMillisecond);
// The two normal lookups keep the default nanosecond unit, because each iteration is a single
// call.
BENCHMARK(BM_NormalCdf);
BENCHMARK(BM_NormalQuantilePrecise);
BENCHMARK_MAIN();
