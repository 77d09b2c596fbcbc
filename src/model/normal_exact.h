#pragma once

#include <array>

#include "model/normal_link.h"

// The standard normal distribution function and density to full double precision, eight values
// at a time and inlined into every vector build of the solver. Only additions, subtractions,
// multiplications and divisions of IEEE doubles in a fixed order: no library call (the system's
// exp and erfc pick code by processor) and no fused multiply-add, so every build and every
// processor gives the same bits.
//
// For t = |x|: Phi(-t) = 0.5 * s * exp(-t^2/2) * G(y), s = 5 / (5 + t), y = 2s - 1, where G is a
// Chebyshev series on [-1, 1] (scripts/normal-cdf-coefficients.py prints it; its remainder is
// below 1e-18). Phi(x) for x > 0 is 1 - Phi(-x).
namespace normal_exact {

using V = NormalLink::V;
using Vi = NormalLink::Vi;

inline constexpr double kScale = 5.0;
inline constexpr double kChebyshev[] = {
    4.33998972451260291074e-1,  3.78048493209409511395e-1,   1.35817129935882690852e-1,   4.03204596005116956067e-2,
    9.73664695677927515826e-3,  1.8312271012335058522e-3,    2.38505391754903479078e-4,   1.20138289615993297724e-5,
    -2.78328321158925843103e-6, -6.6464891003011832592e-7,   -1.71623651101399719968e-8,  1.51138906736303785322e-8,
    1.86262216217483026099e-9,  -2.906927592478332263e-10,   -7.50428382417915184605e-11, 5.41939014207777402288e-12,
    2.70193415736852730341e-12, -1.13559099375822260312e-13, -9.88200497134800071004e-14, 3.61801261868967802703e-15,
    3.78046418819513744611e-15, -1.92996882933299854118e-16, -1.4981190840239825502e-16,  1.26954149533338739129e-17,
    5.94585497248322818461e-18,
};

// 1 / n! for n = 0 .. 13, each rounded once.
inline constexpr std::array<double, 14> kInverseFactorial = [] {
  std::array<double, 14> inverse{};
  double factorial = 1.0;
  for (int n = 0; n < 14; ++n) {
    if (n > 0) factorial *= n;
    inverse[n] = 1.0 / factorial;
  }
  return inverse;
}();

// exp(a + b) for a + b in [-810, 0]; a may be large and exact, b small. The reduction by
// multiples of ln 2 (split in two parts) keeps a's digits. N groups of eight lanes side by side:
// each lane is computed alone, in the same steps whatever N is, but the groups' chains of
// dependent steps interleave, so the processor works on one while another waits.
template <int N>
[[gnu::always_inline]] inline void ExpMany(const V (&a)[N], const V (&b)[N], V (&out)[N]) {
  constexpr double kInverseLn2 = 1.4426950408889634;
  constexpr double kLn2High = 6.93147180369123816490e-01;  // its last 21 bits are zero
  constexpr double kLn2Low = 1.90821492927058770002e-10;
  constexpr double kRounder = 6755399441055744.0;  // 1.5 * 2^52: adding and removing it rounds
  V shifted[N], r[N], q[N];
  for (int i = 0; i < N; ++i) {
    shifted[i] = (a[i] + b[i]) * kInverseLn2 + kRounder;
    const V k = shifted[i] - kRounder;
    r[i] = (a[i] - k * kLn2High) + (b[i] - k * kLn2Low);
    // Taylor series to degree 13: for |r| <= 0.35 the remainder is below 1e-17.
    q[i] = V{} + kInverseFactorial[13];
  }
  for (int n = 12; n >= 0; --n)
    for (int i = 0; i < N; ++i) q[i] = q[i] * r[i] + kInverseFactorial[n];
  for (int i = 0; i < N; ++i) {
    // 2^k as two factors, each a normal number, so that results down to the subnormal range
    // are rounded once.
    // The rounder's last mantissa bits now hold k: its bits minus the rounder's bits are k.
    Vi shifted_bits;
    __builtin_memcpy(&shifted_bits, &shifted[i], sizeof shifted_bits);
    const Vi whole = shifted_bits - 0x4338000000000000LL;
    const Vi first = whole >> 1;
    const Vi second = whole - first;
    const Vi first_bits = (first + 1023) << 52, second_bits = (second + 1023) << 52;
    V first_scale, second_scale;
    __builtin_memcpy(&first_scale, &first_bits, sizeof first_scale);
    __builtin_memcpy(&second_scale, &second_bits, sizeof second_scale);
    out[i] = q[i] * first_scale * second_scale;
  }
}

struct Values {
  V Cdf;
  V Density;
};

// N groups of eight lanes, interleaved as in ExpMany.
template <int N>
[[gnu::always_inline]] inline void NormalMany(const V (&x)[N], Values (&out)[N]) {
  constexpr int kTerms = sizeof kChebyshev / sizeof kChebyshev[0];
  constexpr double kMissingLanes = __builtin_nan("");
  V t[N], high_square[N], low_part[N], e[N], s[N], y[N], y2[N], b1[N], b2[N];
  for (int i = 0; i < N; ++i) {
    // Beyond 40 both tails are 0 in double precision; NaN lands anywhere and is put back below.
    const V magnitude = x[i] < 0.0 ? -x[i] : x[i];
    t[i] = magnitude < 40.0 ? magnitude : V{} + 40.0;
    // t = high + low with high of 26 bits, so high * high is exact and exp(-t^2/2) keeps its
    // relative precision far out in the tail.
    const V split = t[i] * 134217729.0;
    const V high = split - (split - t[i]);
    const V low = t[i] - high;
    high_square[i] = -(high * high) * 0.5;
    low_part[i] = -(low * (t[i] + high)) * 0.5;
  }
  ExpMany<N>(high_square, low_part, e);
  for (int i = 0; i < N; ++i) {
    s[i] = kScale / (kScale + t[i]);
    y[i] = s[i] + s[i] - 1.0;
    y2[i] = y[i] + y[i];
    b1[i] = V{};
    b2[i] = V{};
  }
  for (int k = kTerms - 1; k >= 1; --k)
    for (int i = 0; i < N; ++i) {
      const V b0 = y2[i] * b1[i] - b2[i] + kChebyshev[k];
      b2[i] = b1[i];
      b1[i] = b0;
    }
  for (int i = 0; i < N; ++i) {
    const V g = y[i] * b1[i] - b2[i] + kChebyshev[0];
    const V tail = s[i] * 0.5 * g * e[i];
    const Vi present = x[i] == x[i];
    out[i].Cdf = present ? (x[i] > 0.0 ? 1.0 - tail : tail) : V{} + kMissingLanes;
    out[i].Density = present ? e[i] * 0.3989422804014327 : V{} + kMissingLanes;
  }
}

[[gnu::always_inline]] inline Values Normal(V x) {
  const V one[1] = {x};
  Values values[1];
  NormalMany<1>(one, values);
  return values[0];
}

}  // namespace normal_exact
