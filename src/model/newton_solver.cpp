#include "model/newton_solver.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

#include "model/matrix_inverse.h"
#include "model/normal_exact.h"
#include "model/normal_link.h"

namespace {

using V = NormalLink::V;
constexpr int kLanes = NormalLink::kLanes;
// Lane groups handled together by the blocked accumulation: its accumulators stay in registers
// over a block.
constexpr int kBlock = 8;

StackedProblem EmptyProblem(int predictor_count, int comparison_count, int columns) {
  StackedProblem problem;
  problem.PredictorCount = predictor_count;
  problem.ComparisonCount = comparison_count;
  problem.Columns = columns;
  problem.X.assign(static_cast<std::size_t>(predictor_count), Txlist{});
  problem.ColumnsOf.assign(static_cast<std::size_t>(comparison_count), {});
  return problem;
}

// Unaligned loads and stores: the buffers are plain double arrays.
[[gnu::always_inline]] inline V Load(const double* p) {
  V v;
  __builtin_memcpy(&v, p, sizeof v);
  return v;
}
[[gnu::always_inline]] inline void Store(double* p, V v) { __builtin_memcpy(p, &v, sizeof v); }

// Lanes are added in one fixed order, so results never depend on how the loop was compiled.
[[gnu::always_inline]] inline double Sum(V v) {
  return ((v[0] + v[1]) + (v[2] + v[3])) + ((v[4] + v[5]) + (v[6] + v[7]));
}

// The probability and the matrix's factor in its place of the derivative.
struct LinkValues {
  V P;
  V Slope;
};

struct TableLink {
  NormalLink table;
  [[gnu::always_inline]] inline LinkValues operator()(V eta) const {
    const V p = table(eta);
    return {p, p * (1.0 - p)};
  }
};

struct ExactLink {
  [[gnu::always_inline]] inline LinkValues operator()(V eta) const {
    const normal_exact::Values values = normal_exact::Normal(eta);
    return {values.Cdf, values.Density};
  }
};

// Sums of one iteration. Tri: the predictor block of H (lower triangle, row by row); Grad: the
// predictors' gradient; per comparison u: Cross[u * kp + k] = sum of h * x_k, HSum[u] = sum of h,
// RSum[u] = sum of r; with h = weight * slope and r = weight * (y - p).
struct IterationSums {
  Txlist Tri, Grad, Cross, HSum, RSum;
};

// Lane accumulators and the per-block products, sized once per pass: [accumulator][lane].
struct Scratch {
  std::vector<double> Tri, Grad, Cross, H, R, HX;
  void Size(int kp) {
    const auto lanes = static_cast<std::size_t>(kLanes);
    const auto k = static_cast<std::size_t>(kp);
    Tri.assign(k * (k + 1) / 2 * lanes, 0.0);
    Grad.assign(k * lanes, 0.0);
    Cross.assign(k * lanes, 0.0);
    H.assign(kBlock * lanes, 0.0);
    R.assign(kBlock * lanes, 0.0);
    HX.assign(k * kBlock * lanes, 0.0);
  }
};

// Up to this many predictors the accumulators have a fixed size and stay in registers; wider
// models use blocks of lane groups with accumulators in memory. Both add every accumulator lane's
// terms in column order, one group of eight columns after the other, so they agree bit for bit.
constexpr int kFixedWidths = 10;

template <int KP, class Link>
[[gnu::always_inline]] inline void AccumulateFixed(const PassSample& s, const double* beta, int comparisons,
                                                   const Link& link, IterationSums& out) {
  constexpr int kp = KP;
  std::array<V, KP*(KP + 1) / 2> tri_acc{};
  std::array<V, KP> grad_acc{}, cross_acc{};
  const double* const x = s.X.data();
  const std::size_t stride = static_cast<std::size_t>(s.Stride);
  for (int u = 0; u < comparisons; ++u) {
    cross_acc.fill(V{});
    V hsum{}, rsum{};
    const double offset = beta[kp] + (u > 0 ? beta[kp + u] : 0.0);
    for (int t = s.GroupStart[u]; t < s.GroupStart[u + 1]; t += kLanes) {
      V eta{};
#pragma GCC unroll 16
      for (int k = 0; k < kp; ++k) eta += beta[k] * Load(x + k * stride + t);
      eta += offset;
      const LinkValues values = link(eta);
      const V weight = Load(s.Weight.data() + t);
      const V h = weight * values.Slope;
      const V r = weight * (Load(s.Y.data() + t) - values.P);
      hsum += h;
      rsum += r;
      int tri = 0;
#pragma GCC unroll 16
      for (int k = 0; k < kp; ++k) {
        const V xk = Load(x + k * stride + t);
        const V hx = h * xk;
        cross_acc[k] += hx;
        grad_acc[k] += r * xk;
#pragma GCC unroll 16
        for (int l = 0; l <= k; ++l) tri_acc[tri++] += hx * Load(x + l * stride + t);
      }
    }
    for (int k = 0; k < kp; ++k) out.Cross[u * kp + k] = Sum(cross_acc[k]);
    out.HSum[u] = Sum(hsum);
    out.RSum[u] = Sum(rsum);
  }
  for (int i = 0; i < kp * (kp + 1) / 2; ++i) out.Tri[i] = Sum(tri_acc[i]);
  for (int k = 0; k < kp; ++k) out.Grad[k] = Sum(grad_acc[k]);
}

template <class Link>
[[gnu::always_inline]] inline void AccumulateBlocked(const PassSample& s, const double* beta, int kp, int comparisons,
                                                     const Link& link, Scratch& w, IterationSums& out) {
  const double* const x = s.X.data();
  const std::size_t stride = static_cast<std::size_t>(s.Stride);
  std::fill(w.Tri.begin(), w.Tri.end(), 0.0);
  std::fill(w.Grad.begin(), w.Grad.end(), 0.0);
  for (int u = 0; u < comparisons; ++u) {
    std::fill(w.Cross.begin(), w.Cross.end(), 0.0);
    V hsum{}, rsum{};
    const double offset = beta[kp] + (u > 0 ? beta[kp + u] : 0.0);
    for (int start = s.GroupStart[u]; start < s.GroupStart[u + 1]; start += kBlock * kLanes) {
      const int groups = std::min(kBlock, (s.GroupStart[u + 1] - start) / kLanes);
      for (int c = 0; c < groups; ++c) {
        const int t = start + c * kLanes;
        V eta{};
        for (int k = 0; k < kp; ++k) eta += beta[k] * Load(x + k * stride + t);
        eta += offset;
        const LinkValues values = link(eta);
        const V weight = Load(s.Weight.data() + t);
        const V h = weight * values.Slope;
        const V r = weight * (Load(s.Y.data() + t) - values.P);
        hsum += h;
        rsum += r;
        Store(w.H.data() + c * kLanes, h);
        Store(w.R.data() + c * kLanes, r);
      }
      for (int k = 0; k < kp; ++k) {
        const double* const xk = x + k * stride + start;
        double* const hx = w.HX.data() + static_cast<std::size_t>(k) * kBlock * kLanes;
        V cross = Load(w.Cross.data() + k * kLanes), grad = Load(w.Grad.data() + k * kLanes);
        for (int c = 0; c < groups; ++c) {
          const V xv = Load(xk + c * kLanes);
          const V product = Load(w.H.data() + c * kLanes) * xv;
          Store(hx + c * kLanes, product);
          cross += product;
          grad += Load(w.R.data() + c * kLanes) * xv;
        }
        Store(w.Cross.data() + k * kLanes, cross);
        Store(w.Grad.data() + k * kLanes, grad);
      }
      int tri = 0;
      for (int k = 0; k < kp; ++k) {
        const double* const hx = w.HX.data() + static_cast<std::size_t>(k) * kBlock * kLanes;
        for (int l = 0; l <= k; ++l, ++tri) {
          const double* const xl = x + l * stride + start;
          V acc = Load(w.Tri.data() + tri * kLanes);
          for (int c = 0; c < groups; ++c) acc += Load(hx + c * kLanes) * Load(xl + c * kLanes);
          Store(w.Tri.data() + tri * kLanes, acc);
        }
      }
    }
    for (int k = 0; k < kp; ++k) out.Cross[u * kp + k] = Sum(Load(w.Cross.data() + k * kLanes));
    out.HSum[u] = Sum(hsum);
    out.RSum[u] = Sum(rsum);
  }
  for (int i = 0; i < kp * (kp + 1) / 2; ++i) out.Tri[i] = Sum(Load(w.Tri.data() + i * kLanes));
  for (int k = 0; k < kp; ++k) out.Grad[k] = Sum(Load(w.Grad.data() + k * kLanes));
}

// KP > 0: that many predictors, fixed; 0: any number, blocked.
template <int KP, class Link>
[[gnu::always_inline]] inline void AccumulateAny(const PassSample& s, const double* beta, int kp, int comparisons,
                                                 Scratch& w, IterationSums& out) {
  const Link link;
  if constexpr (KP > 0)
    AccumulateFixed<KP>(s, beta, comparisons, link, out);
  else
    AccumulateBlocked(s, beta, kp, comparisons, link, w, out);
}

using AccumulateFn = void (*)(const PassSample&, const double*, int, int, Scratch&, IterationSums&);

template <int KP, class Link>
void Accumulate(const PassSample& s, const double* beta, int kp, int comparisons, Scratch& w, IterationSums& out) {
  AccumulateAny<KP, Link>(s, beta, kp, comparisons, w, out);
}
template <int KP, class Link>
[[gnu::target("avx2")]] void AccumulateAvx2(const PassSample& s, const double* beta, int kp, int comparisons,
                                            Scratch& w, IterationSums& out) {
  AccumulateAny<KP, Link>(s, beta, kp, comparisons, w, out);
}
template <int KP, class Link>
[[gnu::target("avx512f")]] void AccumulateAvx512(const PassSample& s, const double* beta, int kp, int comparisons,
                                                 Scratch& w, IterationSums& out) {
  AccumulateAny<KP, Link>(s, beta, kp, comparisons, w, out);
}

template <int KP, class Link>
AccumulateFn Build(VectorWidth width) {
  switch (width) {
    case VectorWidth::Avx512:
      return &AccumulateAvx512<KP, Link>;
    case VectorWidth::Avx2:
      return &AccumulateAvx2<KP, Link>;
    case VectorWidth::Base:
      break;
  }
  return &Accumulate<KP, Link>;
}

template <class Link, int... KPs>
AccumulateFn Pick(int kp, VectorWidth width, std::integer_sequence<int, KPs...>) {
  AccumulateFn fn = Build<0, Link>(width);
  ((kp == KPs + 1 ? (fn = Build<KPs + 1, Link>(width), 0) : 0), ...);
  return fn;
}

template <class Link>
AccumulateFn PickAccumulate(int kp, VectorWidth width) {
  return Pick<Link>(kp, width, std::make_integer_sequence<int, kFixedWidths>{});
}

}  // namespace

IterationRule IterationRuleOf(CdfMode mode) {
  if (mode == CdfMode::Exact) return {50, 1e-9, 1e-6};
  return {20, 0.001, 0.01};
}

std::vector<VectorWidth> RunnableVectorWidths() {
  std::vector<VectorWidth> widths{VectorWidth::Base};
  if (__builtin_cpu_supports("avx2")) widths.push_back(VectorWidth::Avx2);
  if (__builtin_cpu_supports("avx512f")) widths.push_back(VectorWidth::Avx512);
  return widths;
}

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

PassSolution SolvePass(const PassSample& sample, const StackedProblem& problem, CdfMode mode) {
  static const VectorWidth widest = RunnableVectorWidths().back();
  return SolvePass(sample, problem, mode, widest);
}

PassSolution SolvePass(const PassSample& sample, const StackedProblem& problem, CdfMode mode, VectorWidth width) {
  const int kp = problem.PredictorCount;
  const int comparisons = problem.ComparisonCount;
  const int p_count = problem.CoefficientCount();
  const AccumulateFn accumulate =
      mode == CdfMode::Exact ? PickAccumulate<ExactLink>(kp, width) : PickAccumulate<TableLink>(kp, width);
  const IterationRule rule = IterationRuleOf(mode);

  PassSolution solution;
  solution.Beta.assign(static_cast<std::size_t>(p_count), 0.0);
  Scratch scratch;
  scratch.Size(kp);
  IterationSums sums;
  sums.Tri.resize(static_cast<std::size_t>(kp * (kp + 1) / 2));
  sums.Grad.resize(static_cast<std::size_t>(kp));
  sums.Cross.resize(static_cast<std::size_t>(kp * comparisons));
  sums.HSum.resize(static_cast<std::size_t>(comparisons));
  sums.RSum.resize(static_cast<std::size_t>(comparisons));
  TVal h(static_cast<std::size_t>(p_count), Txlist(static_cast<std::size_t>(p_count), 0.0));
  Txlist g(static_cast<std::size_t>(p_count));

  for (int iteration = 0; iteration < rule.MaxIterations; ++iteration) {
    accumulate(sample, solution.Beta.data(), kp, comparisons, scratch, sums);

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
    if (largest < rule.StepTolerance) break;
  }
  return solution;
}
