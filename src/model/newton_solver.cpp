#include "model/newton_solver.h"

#include <immintrin.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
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
// How far ahead of the columns in hand the fixed accumulation asks for the sample's lines: 512
// columns. The address may lie past the sample's end (a prefetch never faults), so it is formed
// as a number, not by pointer arithmetic.
[[gnu::always_inline]] inline void PrefetchAhead(const double* p) {
  __builtin_prefetch(reinterpret_cast<const void*>(reinterpret_cast<std::uintptr_t>(p) + 512 * sizeof(double)));
}
[[gnu::always_inline]] inline void PrefetchAhead(const std::uint8_t* p) {
  __builtin_prefetch(reinterpret_cast<const void*>(reinterpret_cast<std::uintptr_t>(p) + 512));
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

// The table's entries for eight lanes, fetched in one instruction where the width has one. The
// masked forms with zeros in the unused places keep the compiler from warning about the plain
// forms' undefined ones.
[[gnu::target("avx512f")]] inline V Gather512(const double* values, V entry) {
  const __m256i index = _mm512_maskz_cvttpd_epi32(0xff, reinterpret_cast<__m512d>(entry));
  return reinterpret_cast<V>(_mm512_mask_i32gather_pd(_mm512_setzero_pd(), 0xff, index, values, 8));
}
[[gnu::target("avx2")]] inline V Gather256(const double* values, V entry) {
  using Half = double __attribute__((vector_size(sizeof(V) / 2)));
  Half halves[2];
  __builtin_memcpy(halves, &entry, sizeof entry);
  const __m256d all = _mm256_castsi256_pd(_mm256_set1_epi64x(-1));
  for (Half& half : halves) {
    const __m128i index = _mm256_cvttpd_epi32(reinterpret_cast<__m256d>(half));
    half = reinterpret_cast<Half>(_mm256_mask_i32gather_pd(_mm256_setzero_pd(), values, index, all, 8));
  }
  V p;
  __builtin_memcpy(&p, halves, sizeof p);
  return p;
}

// A link maps kGroups groups of eight lanes at once (Many) or one group (operator()). Width is
// the build it is compiled into: the gathers above are inlined only into builds of their width
// (the accumulations are flattened), the baseline fetches lane by lane.
template <VectorWidth Width>
struct TableLink {
  static constexpr int kGroups = 1;
  NormalLink table;
  [[gnu::always_inline]] inline LinkValues operator()(V eta) const {
    const V p = Lookup(eta);
    return {p, p * (1.0 - p)};
  }
  [[gnu::always_inline]] inline void Many(const V (&eta)[kGroups], LinkValues (&out)[kGroups]) const {
    out[0] = (*this)(eta[0]);
  }
  [[gnu::always_inline]] inline V Lookup(V eta) const {
    if constexpr (Width == VectorWidth::Avx512)
      return table.Finish(eta, Gather512(table.Values(), table.Entry(eta)));
    else if constexpr (Width == VectorWidth::Avx2)
      return table.Finish(eta, Gather256(table.Values(), table.Entry(eta)));
    else
      return table(eta);
  }
};

// The exact function is a long chain of dependent steps per lane; eight groups computed side by
// side keep the processor busy while each waits for its previous step.
template <VectorWidth Width>
struct ExactLink {
  static constexpr int kGroups = 8;
  [[gnu::always_inline]] inline LinkValues operator()(V eta) const {
    const normal_exact::Values values = normal_exact::Normal(eta);
    return {values.Cdf, values.Density};
  }
  [[gnu::always_inline]] inline void Many(const V (&eta)[kGroups], LinkValues (&out)[kGroups]) const {
    normal_exact::Values values[kGroups];
    normal_exact::NormalMany<kGroups>(eta, values);
    for (int g = 0; g < kGroups; ++g) out[g] = {values[g].Cdf, values[g].Density};
  }
};

typedef unsigned long long Words __attribute__((vector_size(sizeof(V))));

// A whole number below 2^52 as a double, exactly: its bits under those of 2^52, less 2^52.
[[gnu::always_inline]] inline V SmallWhole(Words c) {
  const Words bits = c | 0x4330000000000000ULL;
  V v;
  __builtin_memcpy(&v, &bits, sizeof v);
  return v - 4503599627370496.0;
}

// h = weight * slope and r = weight * (y - p) of the eight sample columns from t on; response and
// weight are the same doubles from either layout.
[[gnu::always_inline]] inline void WeightedTerms(const PassSample& s, int t, const LinkValues& values, V& h, V& r) {
  V y, weight;
  if (s.Packed) {
    unsigned long long eight;
    __builtin_memcpy(&eight, s.Code.data() + t, sizeof eight);
    const Words shifts = {0, 8, 16, 24, 32, 40, 48, 56};
    const Words code = ((Words{} + eight) >> shifts) & 255;
    y = SmallWhole(code & 1);
    weight = SmallWhole(code >> 1);
  } else {
    y = Load(s.Y.data() + t);
    weight = Load(s.Weight.data() + t);
  }
  h = weight * values.Slope;
  r = weight * (y - values.P);
}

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
  constexpr int kGroups = Link::kGroups;
  std::array<V, KP*(KP + 1) / 2> tri_acc{};
  std::array<V, KP> grad_acc{}, cross_acc{};
  const double* const x = s.X.data();
  const std::size_t stride = static_cast<std::size_t>(s.Stride);
  for (int u = 0; u < comparisons; ++u) {
    cross_acc.fill(V{});
    V hsum{}, rsum{};
    const double offset = beta[kp] + (u > 0 ? beta[kp + u] : 0.0);
    const int end = s.GroupStart[u + 1];
    const auto eta_at = [&](int t) {
      V eta{};
#pragma GCC unroll 16
      for (int k = 0; k < kp; ++k) eta += beta[k] * Load(x + k * stride + t);
      return eta + offset;
    };
    // The sample streams from memory; asking for its lines well ahead keeps them coming.
    const auto add = [&](int t, const LinkValues& values) {
#pragma GCC unroll 16
      for (int k = 0; k < kp; ++k) PrefetchAhead(x + k * stride + t);
      if (s.Packed) {
        PrefetchAhead(s.Code.data() + t);
      } else {
        PrefetchAhead(s.Y.data() + t);
        PrefetchAhead(s.Weight.data() + t);
      }
      V h, r;
      WeightedTerms(s, t, values, h, r);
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
    };
    // The link takes kGroups groups at a time, then the rest one by one; the sums take them in
    // order.
    int t = s.GroupStart[u];
    for (; t + kGroups * kLanes <= end; t += kGroups * kLanes) {
      V eta[kGroups];
      for (int g = 0; g < kGroups; ++g) eta[g] = eta_at(t + g * kLanes);
      LinkValues values[kGroups];
      link.Many(eta, values);
      for (int g = 0; g < kGroups; ++g) add(t + g * kLanes, values[g]);
    }
    for (; t < end; t += kLanes) add(t, link(eta_at(t)));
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
        V h, r;
        WeightedTerms(s, t, values, h, r);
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

template <int KP, template <VectorWidth> class Link>
void Accumulate(const PassSample& s, const double* beta, int kp, int comparisons, Scratch& w, IterationSums& out) {
  AccumulateAny<KP, Link<VectorWidth::Base>>(s, beta, kp, comparisons, w, out);
}
template <int KP, template <VectorWidth> class Link>
[[gnu::target("avx2"), gnu::flatten]] void AccumulateAvx2(const PassSample& s, const double* beta, int kp,
                                                          int comparisons, Scratch& w, IterationSums& out) {
  AccumulateAny<KP, Link<VectorWidth::Avx2>>(s, beta, kp, comparisons, w, out);
}
template <int KP, template <VectorWidth> class Link>
[[gnu::target("avx512f"), gnu::flatten]] void AccumulateAvx512(const PassSample& s, const double* beta, int kp,
                                                               int comparisons, Scratch& w, IterationSums& out) {
  AccumulateAny<KP, Link<VectorWidth::Avx512>>(s, beta, kp, comparisons, w, out);
}

template <int KP, template <VectorWidth> class Link>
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

template <template <VectorWidth> class Link, int... KPs>
AccumulateFn Pick(int kp, VectorWidth width, std::integer_sequence<int, KPs...>) {
  AccumulateFn fn = Build<0, Link>(width);
  ((kp == KPs + 1 ? (fn = Build<KPs + 1, Link>(width), 0) : 0), ...);
  return fn;
}

template <template <VectorWidth> class Link>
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
