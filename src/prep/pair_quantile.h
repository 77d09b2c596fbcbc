#pragma once

#include <cstddef>
#include <functional>

class CaseDistances;
class RowWorkers;

struct PairQuantile {
  double Value;        // the p-quantile of the pairwise distances, as Quantile gives it
  double MaxDistance;  // the largest pairwise distance, 0 when there is no pair
};

// The p-quantile (the rule of Quantile, ties and midpoints included) of the n(n-1)/2 distances
// between distinct cases, without holding them: each pass over the pairs counts the distances
// by the next 16 bits of their bit pattern (which orders non-negative doubles as their values)
// within the range found so far, until the wanted order statistics are an end of their range or
// their range holds no more than `candidate_limit` distances, which the last pass collects.
// progress(share) reports the share of the passes done, from the calling thread.
PairQuantile FindPairQuantile(const CaseDistances& distances, double p, RowWorkers& workers,
                              std::size_t candidate_limit, const std::function<void(double)>& progress);
