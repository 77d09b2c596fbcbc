// What the machine can do, as a yardstick for the other benchmarks: memory bandwidth (a
// STREAM-like triad, and a read-only sum that reads memory as the estimation's inner loop does)
// and the rate of separate vector multiplies and adds (the project compiles without fused
// multiply-add). Each thread works on its own arrays; sizes are per thread.
#include <benchmark/benchmark.h>

#include <cstddef>
#include <cstring>
#include <vector>

#pragma GCC diagnostic ignored "-Wpsabi"

namespace {

typedef double V __attribute__((vector_size(64)));

// a = b + s * c over arrays of `bytes` / 24 elements each: 24 bytes of traffic per element as
// STREAM counts it (the write also reads its line first, so the bus carries about 32).
void BM_Triad(benchmark::State& state) {
  const std::size_t n = static_cast<std::size_t>(state.range(0)) / 24;
  std::vector<double> a(n, 0.0), b(n, 1.0), c(n, 2.0);
  const double s = 3.0;
  for (auto _ : state) {
    double* const pa = a.data();
    const double* const pb = b.data();
    const double* const pc = c.data();
    for (std::size_t i = 0; i < n; ++i) pa[i] = pb[i] + s * pc[i];
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(n) * 24);
}

// Sums `bytes` of doubles in eight 512-bit accumulators: reading only, as the estimation's
// accumulation reads its pass sample.
[[gnu::target("avx512f")]] void BM_ReadSum(benchmark::State& state) {
  const std::size_t n = static_cast<std::size_t>(state.range(0)) / 8 / 64 * 64;
  std::vector<double> a(n, 1.0);
  for (auto _ : state) {
    V acc[8] = {};
    for (std::size_t i = 0; i < n; i += 64)
      for (int k = 0; k < 8; ++k) {
        V v;
        std::memcpy(&v, a.data() + i + 8 * k, sizeof v);
        acc[k] += v;
      }
    V total = acc[0];
    for (int k = 1; k < 8; ++k) total += acc[k];
    benchmark::DoNotOptimize(total);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(n) * 8);
}

// Twelve independent chains of x = x * m + d in 512-bit registers: a separate multiply and add
// per lane and step, 2 floating-point operations each; twelve chains hide the latency.
[[gnu::target("avx512f")]] void BM_MulAdd(benchmark::State& state) {
  constexpr int kChains = 12;
  constexpr int kSteps = 1 << 20;
  V x[kChains];
  for (int c = 0; c < kChains; ++c) x[c] = V{} + 1.0 + c * 1e-3;
  const V m = V{} + 0.999999;
  const V d = V{} + 1e-6;
  for (auto _ : state) {
    for (int step = 0; step < kSteps; ++step)
      for (int c = 0; c < kChains; ++c) {
        x[c] = x[c] * m;
        x[c] = x[c] + d;
      }
    benchmark::DoNotOptimize(x);
  }
  state.counters["flops"] = benchmark::Counter(static_cast<double>(state.iterations()) * kSteps * kChains * 8 * 2,
                                               benchmark::Counter::kIsRate);
}

}  // namespace

// 2 MiB fits the 4 MiB second-level cache of a core; 64 MiB and 1 GiB stream from beyond it.
BENCHMARK(BM_Triad)->Arg(2 << 20)->Arg(64 << 20)->Arg(1 << 30)->Threads(1)->Threads(2)->UseRealTime();
BENCHMARK(BM_ReadSum)->Arg(2 << 20)->Arg(64 << 20)->Arg(1 << 30)->Threads(1)->Threads(2)->UseRealTime();
BENCHMARK(BM_MulAdd)->Threads(1)->Threads(2)->UseRealTime();

BENCHMARK_MAIN();
