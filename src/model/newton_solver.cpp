#include "model/newton_solver.h"

#include <array>
#include <cmath>

#include "model/matrix_inverse.h"

namespace {

using V = NormalLink::V;
constexpr int kLanes = NormalLink::kLanes;

StackedProblem EmptyProblem(int predictor_count, int comparison_count, int columns) {
  StackedProblem problem;
  problem.PredictorCount = predictor_count;
  problem.ComparisonCount = comparison_count;
  problem.Columns = columns;
  problem.X.assign(static_cast<std::size_t>(predictor_count), Txlist{});
  problem.ColumnsOf.assign(static_cast<std::size_t>(comparison_count), {});
  return problem;
}

[[gnu::always_inline]] inline V Load(const double* p) {
  V v;
  __builtin_memcpy(&v, p, sizeof v);
  return v;
}

// Lanes are added in one fixed order, so results never depend on how the loop was compiled.
[[gnu::always_inline]] inline double Sum(V v) {
  return ((v[0] + v[1]) + (v[2] + v[3])) + ((v[4] + v[5]) + (v[6] + v[7]));
}

// The lane accumulators: fixed sizes for small predictor counts (kept in registers), heap arrays
// beyond.
template <int KP>
struct Accumulators {
  explicit Accumulators(int) {}
  std::array<V, KP*(KP + 1) / 2> Tri{};
  std::array<V, KP> Grad{}, Cross{};
};
template <>
struct Accumulators<0> {
  explicit Accumulators(int kp)
      : Tri(static_cast<std::size_t>(kp * (kp + 1) / 2)),
        Grad(static_cast<std::size_t>(kp)),
        Cross(static_cast<std::size_t>(kp)) {}
  std::vector<V> Tri, Grad, Cross;
};

// Sums of one iteration. Tri: the predictor block of H (lower triangle, row by row); Grad: the
// predictors' gradient; per comparison u: Cross[u * kp + k] = sum of h * x_k, HSum[u] = sum of h,
// RSum[u] = sum of r; with h = weight * p * (1 - p) and r = weight * (y - p).
struct IterationSums {
  Txlist Tri, Grad, Cross, HSum, RSum;
};

template <int KP>
[[gnu::always_inline]] inline void AccumulateBody(const PassSample& s, const double* beta, int kp_runtime,
                                                  int comparisons, const NormalLink& link, IterationSums& out) {
  const int kp = KP > 0 ? KP : kp_runtime;
  Accumulators<KP> acc(kp);
  const double* const x = s.X.data();
  const std::size_t stride = static_cast<std::size_t>(s.Stride);
  for (int u = 0; u < comparisons; ++u) {
    for (int k = 0; k < kp; ++k) acc.Cross[k] = V{};
    V hsum{}, rsum{};
    const double offset = beta[kp] + (u > 0 ? beta[kp + u] : 0.0);
    for (int t = s.GroupStart[u]; t < s.GroupStart[u + 1]; t += kLanes) {
      V eta{};
#pragma GCC unroll 16
      for (int k = 0; k < kp; ++k) eta += beta[k] * Load(x + k * stride + t);
      eta += offset;
      const V p = link(eta);
      const V weight = Load(s.Weight.data() + t);
      const V h = weight * (p * (1.0 - p));
      const V r = weight * (Load(s.Y.data() + t) - p);
      hsum += h;
      rsum += r;
      int tri = 0;
#pragma GCC unroll 16
      for (int k = 0; k < kp; ++k) {
        const V xk = Load(x + k * stride + t);
        const V hx = h * xk;
        acc.Cross[k] += hx;
        acc.Grad[k] += r * xk;
#pragma GCC unroll 16
        for (int l = 0; l <= k; ++l) acc.Tri[tri++] += hx * Load(x + l * stride + t);
      }
    }
    for (int k = 0; k < kp; ++k) out.Cross[u * kp + k] = Sum(acc.Cross[k]);
    out.HSum[u] = Sum(hsum);
    out.RSum[u] = Sum(rsum);
  }
  for (int i = 0; i < kp * (kp + 1) / 2; ++i) out.Tri[i] = Sum(acc.Tri[i]);
  for (int k = 0; k < kp; ++k) out.Grad[k] = Sum(acc.Grad[k]);
}

using AccumulateFn = void (*)(const PassSample&, const double*, int, int, const NormalLink&, IterationSums&);

// Three builds of each body: the baseline, 256-bit and 512-bit vectors, picked by what the
// processor has. All do the same operations in the same order on the same eight lanes (no fused
// multiply-add), so they agree bit for bit.
template <int KP>
void Accumulate(const PassSample& s, const double* beta, int kp, int comparisons, const NormalLink& link,
                IterationSums& out) {
  AccumulateBody<KP>(s, beta, kp, comparisons, link, out);
}
template <int KP>
[[gnu::target("avx2")]] void AccumulateWide(const PassSample& s, const double* beta, int kp, int comparisons,
                                            const NormalLink& link, IterationSums& out) {
  AccumulateBody<KP>(s, beta, kp, comparisons, link, out);
}

template <int KP>
[[gnu::target("avx512f")]] void AccumulateWidest(const PassSample& s, const double* beta, int kp, int comparisons,
                                                 const NormalLink& link, IterationSums& out) {
  AccumulateBody<KP>(s, beta, kp, comparisons, link, out);
}

enum class Width { Base, Avx2, Avx512 };

template <int KP>
AccumulateFn Build(Width width) {
  return width == Width::Avx512 ? &AccumulateWidest<KP> : width == Width::Avx2 ? &AccumulateWide<KP> : &Accumulate<KP>;
}

template <int... KPs>
AccumulateFn Pick(int kp, Width width, std::integer_sequence<int, KPs...>) {
  AccumulateFn fn = Build<0>(width);
  ((kp == KPs ? (fn = Build<KPs>(width), 0) : 0), ...);
  return fn;
}

AccumulateFn PickAccumulate(int kp) {
  static const Width width = __builtin_cpu_supports("avx512f") ? Width::Avx512
                             : __builtin_cpu_supports("avx2")  ? Width::Avx2
                                                               : Width::Base;
  return Pick(kp, width, std::integer_sequence<int, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10>{});
}

}  // namespace

StackedProblem ReadStackedData(const TVal& stacked, int predictor_count, int comparison_count) {
  const int columns = stacked.empty() ? 0 : static_cast<int>(stacked[0].size());
  StackedProblem problem = EmptyProblem(predictor_count, comparison_count, columns);
  const int k = predictor_count + 1;  // row of the constant
  problem.Y = stacked[0];
  problem.W = stacked[static_cast<std::size_t>(k + comparison_count)];
  for (int j = 0; j < predictor_count; ++j) problem.X[j] = stacked[static_cast<std::size_t>(j + 1)];
  for (int t = 0; t < columns; ++t) {
    int u = 0;
    for (int c = 1; c < comparison_count; ++c)
      if (stacked[static_cast<std::size_t>(k + c)][t] == 1.0) u = c;
    problem.ColumnsOf[u].push_back(t);
  }
  return problem;
}

void BuildPassSample(const StackedProblem& problem, const std::uint32_t* counts, PassSample& sample) {
  const int kp = problem.PredictorCount;
  std::vector<int>& start = sample.GroupStart;
  start.assign(static_cast<std::size_t>(problem.ComparisonCount + 1), 0);
  int padded = 0;
  for (int u = 0; u < problem.ComparisonCount; ++u) {
    start[u] = padded;
    int drawn = 0;
    for (int t : problem.ColumnsOf[u]) drawn += counts[t] > 0;
    padded += (drawn + kLanes - 1) / kLanes * kLanes;
  }
  start[problem.ComparisonCount] = padded;
  sample.Stride = padded;
  sample.X.assign(static_cast<std::size_t>(kp) * padded, 0.0);
  sample.Y.assign(static_cast<std::size_t>(padded), 0.0);
  sample.Weight.assign(static_cast<std::size_t>(padded), 0.0);
  for (int u = 0; u < problem.ComparisonCount; ++u) {
    int pos = start[u];
    for (int t : problem.ColumnsOf[u]) {
      if (counts[t] == 0) continue;
      for (int j = 0; j < kp; ++j) sample.X[static_cast<std::size_t>(j) * padded + pos] = problem.X[j][t];
      sample.Y[pos] = problem.Y[t];
      sample.Weight[pos] = problem.W[t] * counts[t];
      ++pos;
    }
  }
}

PassSolution SolvePass(const PassSample& sample, const StackedProblem& problem, const NormalLink& link) {
  const int kp = problem.PredictorCount;
  const int comparisons = problem.ComparisonCount;
  const int p_count = problem.CoefficientCount();
  const AccumulateFn accumulate = PickAccumulate(kp);

  PassSolution solution;
  solution.Beta.assign(static_cast<std::size_t>(p_count), 0.0);
  IterationSums sums;
  sums.Tri.resize(static_cast<std::size_t>(kp * (kp + 1) / 2));
  sums.Grad.resize(static_cast<std::size_t>(kp));
  sums.Cross.resize(static_cast<std::size_t>(kp * comparisons));
  sums.HSum.resize(static_cast<std::size_t>(comparisons));
  sums.RSum.resize(static_cast<std::size_t>(comparisons));
  TVal h(static_cast<std::size_t>(p_count), Txlist(static_cast<std::size_t>(p_count), 0.0));
  Txlist g(static_cast<std::size_t>(p_count));

  for (int iteration = 0; iteration < kMaxIterations; ++iteration) {
    accumulate(sample, solution.Beta.data(), kp, comparisons, link, sums);

    // H from the sums: the constant's row adds up all comparisons, an indicator's row only its
    // own; indicators of different comparisons never meet in a column.
    for (auto& row : h) std::fill(row.begin(), row.end(), 0.0);
    int tri = 0;
    for (int i = 0; i < kp; ++i)
      for (int j = 0; j <= i; ++j) h[i][j] = h[j][i] = sums.Tri[tri++];
    double h_constant = 0.0, r_constant = 0.0;
    for (int u = 0; u < comparisons; ++u) {
      h_constant += sums.HSum[u];
      r_constant += sums.RSum[u];
    }
    for (int i = 0; i < kp; ++i) {
      double cross = 0.0;
      for (int u = 0; u < comparisons; ++u) cross += sums.Cross[u * kp + i];
      h[i][kp] = h[kp][i] = cross;
      for (int u = 1; u < comparisons; ++u) h[i][kp + u] = h[kp + u][i] = sums.Cross[u * kp + i];
      g[i] = sums.Grad[i];
    }
    h[kp][kp] = h_constant;
    g[kp] = r_constant;
    for (int u = 1; u < comparisons; ++u) {
      h[kp][kp + u] = h[kp + u][kp] = h[kp + u][kp + u] = sums.HSum[u];
      g[kp + u] = sums.RSum[u];
    }

    const MatrixInversion inverse = InvertMatrix(h);
    if (!inverse.MatrixInvertible) {
      solution.Singular = true;
      return solution;
    }
    double largest = 0.0;
    for (int i = 0; i < p_count; ++i) {
      double step = 0.0;
      for (int c = 0; c < p_count; ++c) step += inverse.Result[i][c] * g[c];
      solution.Beta[i] += step;
      if (!std::isnan(step) && std::fabs(step) > largest) largest = std::fabs(step);
    }
    solution.Iterations = iteration + 1;
    solution.LastStep = largest;
    if (largest < kStepTolerance) break;
  }
  return solution;
}
