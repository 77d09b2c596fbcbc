#pragma once

#include <string>

struct Session;

// Result of the residual term test.
struct TRMT {
  double N = 0.0;  // total weight of the used observations
  bool Ok = false;
  double Chi2 = 0.0;
  double PChi2 = 0.0;
  double Rho = 0.0;
  double PAlpha = 0.0;
  double Power = 0.0;
};

// Tests whether the per-observation term (compute-language text) has mean zero. Draws K indices
// per bootstrap replication from the session generator, without reseeding it.
TRMT ResidualTermTest(Session& session, const std::string& term);

// Normal approximation of P(chi-square with df degrees of freedom > x), with the tabulated or the
// exact normal distribution function.
double ChiSquareUpperTail(int df, double x, bool exact_cdf);

// "rmt w1 w2 ...".
void RmtCommand(Session& session);
