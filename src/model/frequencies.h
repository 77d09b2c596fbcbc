#pragma once

#include <unordered_map>

#include "session/types.h"

// The frequency-table chain: DistinctValues, then SortDistinct, then CountFrequencies or
// WeightedFrequencies; tables built this way are ascending by value. Value equality is ==, so
// 0 and -0 are one value (the first one met is kept).

// The distinct non-missing values in order of first occurrence, counts 0.
TTSF DistinctValues(const Txlist& x);

// Ascending values, counts 0. One entry is copied as it is (count included). Repeated values
// yield the distinct values followed by repetitions of the maximum, as many entries as given;
// missing values in the list are treated the same way as repetitions.
TTSF SortDistinct(const TTSF& list);

// The list's values; count = number of positions of x equal to the value.
TTSF CountFrequencies(const TTSF& list, const Txlist& x);

// The list's values; count = sum of w over positions of x equal to the value whose weight is not
// missing. Entries with a count not above 0 are removed; if none is left the result is the
// single entry {NaN, NaN}. Weight rule: w of another length than x means all weights 1.
TTSF WeightedFrequencies(const TTSF& list, const Txlist& x, const Txlist& w);

// The mid-rank of every value of a frequency table: the counts of the entries before it plus
// (count + 1) / 2.
std::unordered_map<double, double> MidRanks(const TTSF& table);
