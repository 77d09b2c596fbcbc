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
// multiples of ln 2 (split in two parts) keeps a's digits.
[[gnu::always_inline]] inline V Exp(V a, V b) {
  constexpr double kInverseLn2 = 1.4426950408889634;
  constexpr double kLn2High = 6.93147180369123816490e-01;  // its last 21 bits are zero
  constexpr double kLn2Low = 1.90821492927058770002e-10;
  constexpr double kRounder = 6755399441055744.0;  // 1.5 * 2^52: adding and removing it rounds
  const V shifted = (a + b) * kInverseLn2 + kRounder;
  const V k = shifted - kRounder;
  const V r = (a - k * kLn2High) + (b - k * kLn2Low);
  // Taylor series to degree 13: for |r| <= 0.35 the remainder is below 1e-17.
  V q = V{} + kInverseFactorial[13];
  for (int n = 12; n >= 0; --n) q = q * r + kInverseFactorial[n];
  // 2^k as two factors, each a normal number, so that results down to the subnormal range are
  // rounded once.
  // The rounder's last mantissa bits now hold k: its bits minus the rounder's bits are k.
  Vi shifted_bits;
  __builtin_memcpy(&shifted_bits, &shifted, sizeof shifted_bits);
  const Vi whole = shifted_bits - 0x4338000000000000LL;
  const Vi first = whole >> 1;
  const Vi second = whole - first;
  const Vi first_bits = (first + 1023) << 52, second_bits = (second + 1023) << 52;
  V first_scale, second_scale;
  __builtin_memcpy(&first_scale, &first_bits, sizeof first_scale);
  __builtin_memcpy(&second_scale, &second_bits, sizeof second_scale);
  return q * first_scale * second_scale;
}

struct Values {
  V Cdf;
  V Density;
};

[[gnu::always_inline]] inline Values Normal(V x) {
  constexpr int kTerms = sizeof kChebyshev / sizeof kChebyshev[0];
  constexpr double kMissingLanes = __builtin_nan("");
  // Beyond 40 both tails are 0 in double precision; NaN lands anywhere and is put back below.
  const V magnitude = x < 0.0 ? -x : x;
  const V t = magnitude < 40.0 ? magnitude : V{} + 40.0;
  // t = high + low with high of 26 bits, so high * high is exact and exp(-t^2/2) keeps its
  // relative precision far out in the tail.
  const V split = t * 134217729.0;
  const V high = split - (split - t);
  const V low = t - high;
  const V e = Exp(-(high * high) * 0.5, -(low * (t + high)) * 0.5);
  const V s = kScale / (kScale + t);
  const V y = s + s - 1.0;
  const V y2 = y + y;
  V b1{}, b2{};
  for (int k = kTerms - 1; k >= 1; --k) {
    const V b0 = y2 * b1 - b2 + kChebyshev[k];
    b2 = b1;
    b1 = b0;
  }
  const V g = y * b1 - b2 + kChebyshev[0];
  const V tail = s * 0.5 * g * e;
  const Vi present = x == x;
  Values values;
  values.Cdf = present ? (x > 0.0 ? 1.0 - tail : tail) : V{} + kMissingLanes;
  values.Density = present ? e * 0.3989422804014327 : V{} + kMissingLanes;
  return values;
}

}  // namespace normal_exact
