/*
 * Finds one quantile of all pairwise case distances by radix selection on the distances' 64-bit
 * patterns, without storing the pairs. Each pass streams every pair through per-worker Tally
 * objects, with one slot per distinct Query. A Target for each wanted order statistic narrows its
 * prefix by 16 bits per pass through Narrow. It can also finish from its range's minimum, maximum,
 * collected candidates, or a range holding one value. The first pass also records the largest
 * distance, and passes repeat until every target is done.
 */
#include "prep/pair_quantile.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include "platform/row_workers.h"
#include "prep/case_distances.h"
#include "session/types.h"

namespace {

constexpr int kBitsPerPass = 16;
constexpr std::size_t kBuckets = std::size_t{1} << kBitsPerPass;
// Four levels of 16 bits cover all 64 bits, so a target that keeps counting is exact after the
// fourth level.
constexpr int kLevels = 64 / kBitsPerPass;
// Distances are fetched and scanned in runs of this size, which also sizes the stack buffers block
// and within.
constexpr std::size_t kBlock = 1024;

// What one pass finds out about the distances whose leading `level` * 16 bits equal `prefix`.
struct Query {
  enum class Kind { Count, Collect, Min, Max };
  Kind kind = Kind::Count;
  int level = 0;
  std::uint64_t prefix = 0;

  // Level 0 has no prefix to match; at level 2 the mask keeps the top 32 bits. Shift brings the
  // level's 16 bits to the bottom: 48 at level 0 and 0 at level 3.
  std::uint64_t Mask() const { return level == 0 ? 0 : ~std::uint64_t{0} << (64 - kBitsPerPass * level); }
  int Shift() const { return 64 - kBitsPerPass * (level + 1); }
  bool operator==(const Query&) const = default;
};

// One order statistic (0-based rank among all pairwise distances) and the range it is known
// to lie in.
struct Target {
  std::size_t rank = 0;
  Query query;
  std::size_t below = 0;  // distances below the range
  bool done = false;
  double value = kMissing;
};

// A worker's findings for each query of a pass.
struct Tally {
  std::vector<std::vector<std::uint64_t>> counts;
  std::vector<std::vector<double>> collected;
  std::vector<double> lowest, highest;  // the range's smallest and largest distance
  double max_distance = 0.0;

  explicit Tally(const std::vector<Query>& queries)
      : counts(queries.size()),
        collected(queries.size()),
        lowest(queries.size(), std::numeric_limits<double>::infinity()),
        highest(queries.size(), -std::numeric_limits<double>::infinity()) {
    // Only counting queries need bucket tables. Level 0 gets four interleaved tables of 65536
    // counters, which are later folded together modulo kBuckets.
    for (std::size_t k = 0; k < queries.size(); ++k)
      if (queries[k].kind == Query::Kind::Count) counts[k].assign(queries[k].level == 0 ? 4 * kBuckets : kBuckets, 0);
  }

  // Adds a run of distances, query by query, so that each loop does one thing.
  void AddMax(const double* d, std::size_t count) {
    // Four maxima side by side: one chain would wait on every comparison. std::max passes a NaN
    // by, in any order.
    double largest[4] = {max_distance, max_distance, max_distance, max_distance};
    std::size_t i = 0;
    for (; i + 4 <= count; i += 4)
      for (std::size_t k = 0; k < 4; ++k) largest[k] = std::max(largest[k], d[i + k]);
    for (; i < count; ++i) largest[0] = std::max(largest[0], d[i]);
    for (const double m : largest) max_distance = std::max(max_distance, m);
  }

  void Add(const std::vector<Query>& queries, const double* d, std::size_t count) {
    auto bits = [](double v) { return std::bit_cast<std::uint64_t>(v); };
    for (std::size_t k = 0; k < queries.size(); ++k) {
      const Query& query = queries[k];
      const int shift = query.Shift();
      if (query.level == 0) {
        // Every distance counts here; four tables take turns, so that runs of equal distances
        // do not wait on one counter.
        std::uint64_t* bucket = counts[k].data();
        std::size_t i = 0;
        for (; i + 4 <= count; i += 4)
          for (std::size_t t = 0; t < 4; ++t) ++bucket[t * kBuckets + (bits(d[i + t]) >> shift)];
        for (; i < count; ++i) ++bucket[bits(d[i]) >> shift];
        continue;
      }
      // The distances within the range first, without a branch: whether a distance falls
      // within cannot be foreseen when many are equal.
      const std::uint64_t mask = query.Mask(), prefix = query.prefix;
      double within[kBlock];
      std::size_t m = 0;
      for (std::size_t i = 0; i < count; ++i) {
        within[m] = d[i];
        // Every distance is written, but its slot is kept only when the masked bits equal the
        // prefix, so m ends as the number of matches.
        m += (bits(d[i]) & mask) == prefix ? 1 : 0;
      }
      // The extremes of the range are tracked at every level above 0; the Min, Max and
      // single-value finishes read them.
      double low = lowest[k], high = highest[k];
      for (std::size_t i = 0; i < m; ++i) {
        low = std::min(low, within[i]);
        high = std::max(high, within[i]);
      }
      lowest[k] = low;
      highest[k] = high;
      // Collect queries keep the matching distances themselves, while Min and Max queries need
      // only the extremes above.
      if (query.kind == Query::Kind::Count)
        for (std::size_t i = 0; i < m; ++i) ++counts[k][(bits(within[i]) >> shift) & (kBuckets - 1)];
      else if (query.kind == Query::Kind::Collect)
        collected[k].insert(collected[k].end(), within, within + m);
    }
  }
};

// 0-based ranks of the order statistics that Quantile's rule averages for `count` values: the
// floor(count*p + 1)-th, and the (count*p)-th when count*p is whole.
std::vector<std::size_t> QuantileRanks(std::size_t count, double p) {
  if (std::isnan(p)) return {};
  const double np = static_cast<double>(count) * p;
  // For count 10 and p 0.5, np is 5, so both the 5th and 6th values exist and the ranks are 4 and
  // 5. For p 0.25, np is 2.5, so only the 3rd value is used, at rank 2.
  const double upper = std::floor(np + 1.0);
  const bool has_upper = upper >= 1.0 && upper <= static_cast<double>(count);
  const bool has_lower = np == std::floor(np) && np >= 1.0 && np <= static_cast<double>(count);
  // With no pairs, neither rank exists, no target is made, and the result stays missing.
  if (!has_upper && !has_lower) return {};
  const auto first = static_cast<std::size_t>(has_lower ? np : upper) - 1;
  if (has_lower && has_upper) return {first, first + 1};
  return {first};
}

// Narrows a target by the counts of its range's next 16 bits.
void Narrow(Target& target, const std::vector<std::uint64_t>& counts, std::size_t candidate_limit) {
  // local is the target's rank counted from the start of its current range.
  const std::size_t local = target.rank - target.below;
  // The scan stops at the first bucket whose running total passes local. For example, counts 3, 0,
  // 5 with local 4 pick bucket 2, with 3 distances before it.
  std::size_t before = 0;
  std::size_t bucket = 0;
  while (before + counts[bucket] <= local) before += counts[bucket++];
  const std::size_t in_bucket = counts[bucket];
  Query& query = target.query;
  // The chosen bucket's 16 bits are placed at the current level's position before the level
  // advances.
  query.prefix |= static_cast<std::uint64_t>(bucket) << query.Shift();
  ++query.level;
  target.below += before;
  if (query.level == kLevels) {
    // After four levels the prefix holds every bit, so it is the distance itself.
    target.value = std::bit_cast<double>(query.prefix);
    target.done = true;
  } else if (local == before) {
    query.kind = Query::Kind::Min;
  } else if (local == before + in_bucket - 1) {
    query.kind = Query::Kind::Max;
  } else if (in_bucket <= candidate_limit) {
    query.kind = Query::Kind::Collect;
  }
}

}  // namespace

PairQuantile FindPairQuantile(const CaseDistances& distances, double p, RowWorkers& workers,
                              std::size_t candidate_limit, const std::function<void(double)>& progress) {
  const std::size_t n = distances.Cases();
  // There are n(n-1)/2 unordered pairs; the scan below visits each pair a < b once.
  const std::size_t pairs = n < 2 ? 0 : n * (n - 1) / 2;
  std::vector<Target> targets;
  for (const std::size_t rank : QuantileRanks(pairs, p)) {
    targets.emplace_back();
    targets.back().rank = rank;
  }
  PairQuantile result{kMissing, 0.0};
  // The first pass runs even without a target: it finds the largest distance.
  bool first_pass = true;
  // Rows per chunk shrink as n grows, so a chunk reads at most about 2^20 pairs; for example, n
  // 4096 gives 256 rows.
  const std::size_t chunk = std::max<std::size_t>(1, (std::size_t{1} << 20) / std::max<std::size_t>(n, 1));
  for (int pass = 0; first_pass || std::any_of(targets.begin(), targets.end(), [](const Target& t) { return !t.done; });
       ++pass) {
    std::vector<Query> queries;
    std::vector<std::size_t> query_of(targets.size());
    for (std::size_t t = 0; t < targets.size(); ++t) {
      if (targets[t].done) continue;
      // Targets with equal queries share one query slot, and query_of records which slot each
      // target uses.
      const auto found = std::find(queries.begin(), queries.end(), targets[t].query);
      query_of[t] = static_cast<std::size_t>(found - queries.begin());
      if (found == queries.end()) queries.push_back(targets[t].query);
    }

    // Each worker fills only its own Tally, so the row lambda needs no locking; the tallies are
    // merged after Run returns.
    std::vector<Tally> tallies(static_cast<std::size_t>(workers.Count()), Tally(queries));
    // Pass p reports from p/5 towards (p+1)/5, capped at the fourth pass. Within a pass the share
    // grows as 1 - left², since the early rows hold the most pairs.
    const double pass_start = std::min(pass, kLevels) / static_cast<double>(kLevels + 1);
    workers.Run(
        n, chunk,
        [&](std::size_t begin, std::size_t end, int worker) {
          Tally& tally = tallies[static_cast<std::size_t>(worker)];
          double block[kBlock];
          for (std::size_t a = begin; a < end; ++a) {
            // Only b > a is read, so each pair is counted once.
            for (std::size_t b0 = a + 1; b0 < n; b0 += kBlock) {
              const std::size_t b1 = std::min(n, b0 + kBlock);
              distances.From(a, b0, b1, block);
              if (first_pass) tally.AddMax(block, b1 - b0);
              tally.Add(queries, block, b1 - b0);
            }
          }
        },
        [&](std::size_t rows_done) {
          const double left = static_cast<double>(n - rows_done) / static_cast<double>(n);
          progress(pass_start + (1.0 - left * left) / (kLevels + 1));
        });

    for (const Tally& tally : tallies) result.MaxDistance = std::max(result.MaxDistance, tally.max_distance);
    first_pass = false;
    for (std::size_t t = 0; t < targets.size(); ++t) {
      Target& target = targets[t];
      if (target.done) continue;
      const std::size_t k = query_of[t];
      switch (target.query.kind) {
        case Query::Kind::Count: {
          double low = tallies.front().lowest[k], high = tallies.front().highest[k];
          for (const Tally& tally : tallies) {
            low = std::min(low, tally.lowest[k]);
            high = std::max(high, tally.highest[k]);
          }
          // A range whose smallest and largest distances agree holds a single value, so the target
          // ends here. Level 0 is excluded because its extremes are not tracked.
          if (target.query.level > 0 && low == high) {
            target.value = low;
            target.done = true;
            break;
          }
          std::vector<std::uint64_t> counts(kBuckets, 0);
          for (const Tally& tally : tallies)
            for (std::size_t bucket = 0; bucket < tally.counts[k].size(); ++bucket)
              counts[bucket % kBuckets] += tally.counts[k][bucket];
          Narrow(target, counts, candidate_limit);
          break;
        }
        case Query::Kind::Collect: {
          std::vector<double> candidates;
          for (const Tally& tally : tallies)
            candidates.insert(candidates.end(), tally.collected[k].begin(), tally.collected[k].end());
          // The candidates are exactly the distances in the range, so the target's local rank
          // indexes them directly.
          const auto nth = candidates.begin() + static_cast<std::ptrdiff_t>(target.rank - target.below);
          std::nth_element(candidates.begin(), nth, candidates.end());
          target.value = *nth;
          target.done = true;
          break;
        }
        case Query::Kind::Min:
        case Query::Kind::Max: {
          const bool min = target.query.kind == Query::Kind::Min;
          double value = min ? tallies.front().lowest[k] : tallies.front().highest[k];
          for (const Tally& tally : tallies)
            value = min ? std::min(value, tally.lowest[k]) : std::max(value, tally.highest[k]);
          target.value = value;
          target.done = true;
          break;
        }
      }
    }
  }
  // One rank is taken as it is and two are averaged, matching QuantileRanks; with no target the
  // value stays missing.
  if (targets.size() == 1) result.Value = targets[0].value;
  if (targets.size() == 2) result.Value = (targets[0].value + targets[1].value) / 2.0;
  return result;
}
