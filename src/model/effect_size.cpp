/*
 * Computes the signed effect size of an estimate and its star rating.
 */
#include "model/effect_size.h"

#include <cmath>

double SignedEffectSize(double estimate, double standard_error, double n) {
  const double t = estimate / standard_error;
  return Sign(estimate) * std::sqrt(t * t / (t * t + n));
}

std::string EffectStars(double rho) {
  const double size = std::fabs(rho);
  std::string stars;
  // The thresholds add up: 0.35 passes the first two and gives "**".
  if (size >= 0.1) stars += '*';
  if (size >= 0.3) stars += '*';
  if (size >= 0.5) stars += '*';
  return stars;
}
