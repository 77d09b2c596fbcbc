#pragma once

// The statistical primitives in one include: every statistic of the program goes through these,
// so results agree wherever they are shown.
#include "model/frequencies.h"       // DistinctValues, SortDistinct, CountFrequencies, WeightedFrequencies
#include "model/matrix_inverse.h"    // InvertMatrix
#include "model/moments.h"           // WeightedMean, WeightedSum, WeightedSD, PopulationSD, RmsDeviation
#include "model/normal_tables.h"     // NormalCdf, NormalQuantile, NormalQuantileFast, NormalQuantilePrecise
#include "model/order_statistics.h"  // RankSort, EmpiricalCdf, Quantile, WeightedQuantile
