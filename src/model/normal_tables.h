#pragma once

#include "session/types.h"

struct Session;

// The normal distribution as the estimation sees it: read from tables by default, where the
// table resolution is part of every estimate; "$cdfprec" switches the distribution function to
// full precision. Every lookup is constant time and allocates nothing; the tables are built once
// on first use and never change.

// Standard normal distribution function at the nearest point of the grid -4.00, -3.99, .., 4.00,
// rounded to 5 decimals; 0.00003 below the grid, 0.99997 above it, NaN for NaN.
double NormalCdf(double x);

// The standard normal distribution function to full double precision (0.5 * erfc(-x / sqrt 2),
// within a few units in the last place), the same bits on every processor; NaN for NaN.
double NormalCdfExact(double x);

// NormalCdf: the exact function when `exact` ("$cdfprec"), else the table.
double NormalCdf(double x, bool exact);
double NormalCdf(const Session& session, double x);

// The coarse 101-entry quantile table at the nearest hundredth of p: -2.5 for p < 0 (and p = 0),
// 2.5 for p > 1, NaN for NaN. Used directly where the setting must not matter.
double NormalQuantileFast(double p);

// The five normal-score categories 0 .. 4: how many of -1.25, -0.45, 0.45 and 1.25 lie below z
// (a score on a threshold stays below it; NaN gives 0).
inline int NormalScoreBand(double z) { return (z > -1.25) + (z > -0.45) + (z > 0.45) + (z > 1.25); }

// Linear interpolation between the standardised counts of a binomial(18, 1/2): knots at its
// cumulative probabilities, not continuity-corrected (so 0.5 gives -0.2357). NaN outside [0, 1].
double NormalQuantilePrecise(double p);

// IDFN: the precise formula when `precise` ("$idfnprec"), else the table.
double NormalQuantile(double p, bool precise);
double NormalQuantile(const Session& session, double p);

// The two tables, 3 rows each: row 0 the grid, row 1 the values, row 2 the grid minus its first
// point. NormalCdfTable has 801 columns, NormalQuantileTable 101.
const TVal& NormalCdfTable();
const TVal& NormalQuantileTable();
