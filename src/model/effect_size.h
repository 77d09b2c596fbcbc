#pragma once

#include <string>

// 1, -1 or 0 (also for a missing value).
inline double Sign(double x) { return x > 0.0 ? 1.0 : (x < 0.0 ? -1.0 : 0.0); }

// Signed effect size of an estimate: sign(estimate) * sqrt(t^2 / (t^2 + n)) with
// t = estimate / standard_error and n a case count. The sign of 0 (and of a missing estimate) is
// 0; a standard error of 0 gives a missing value (infinity over infinity).
double SignedEffectSize(double estimate, double standard_error, double n);

// "", "*", "**" or "***" for abs(rho) of at least 0.1, 0.3 and 0.5.
std::string EffectStars(double rho);
