#include "prep/density_classes.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <numeric>
#include <thread>

#include "platform/row_workers.h"
#include "prep/case_distances.h"
#include "prep/pair_quantile.h"

namespace {

constexpr std::size_t kBlock = 1024;
// Rows of the score pass summed side by side, for independent chains of additions.
constexpr std::size_t kRowsAtOnce = 4;
// Shares of the work for the progress bar: radius, scores, centres; the final assignment ends it.
constexpr double kRadiusShare = 0.45, kScoreShare = 0.35, kCentreShare = 0.1;

std::size_t CandidateLimit(std::size_t n) { return std::max<std::size_t>(std::size_t{1} << 20, 4 * n); }

// Rows per chunk, so that a chunk is about a million distances whatever n is.
std::size_t ChunkRows(std::size_t n) {
  return std::max<std::size_t>(1, (std::size_t{1} << 20) / std::max<std::size_t>(n, 1));
}

// Scores of the Rows cases from a0 on, side by side: each sum runs over b in order.
template <std::size_t Rows>
void SumRows(const CaseDistances& distances, std::size_t a0, double radius, double max_distance, double* out) {
  const std::size_t n = distances.Cases();
  double block[Rows][kBlock];
  double sum[Rows] = {};
  for (std::size_t b0 = 0; b0 < n; b0 += kBlock) {
    const std::size_t b1 = std::min(n, b0 + kBlock);
    for (std::size_t r = 0; r < Rows; ++r) {
      distances.From(a0 + r, b0, b1, block[r]);
      // A case's own term is the distance 0, whatever its inputs hold.
      if (a0 + r >= b0 && a0 + r < b1) block[r][a0 + r - b0] = 0.0;
    }
    for (std::size_t i = 0; i < b1 - b0; ++i)
      for (std::size_t r = 0; r < Rows; ++r) {
        const double d = block[r][i];
        sum[r] += d <= radius ? d : max_distance;
      }
  }
  for (std::size_t r = 0; r < Rows; ++r) out[r] = sum[r];
}

// Density score of each case: the sum over all cases b, in the order of b, of the distance when
// it is within the radius, else the largest distance.
std::vector<double> DensityScores(const CaseDistances& distances, double radius, double max_distance,
                                  RowWorkers& workers, const std::function<void(double)>& progress) {
  const std::size_t n = distances.Cases();
  std::vector<double> score(n, 0.0);
  const std::size_t groups = (n + kRowsAtOnce - 1) / kRowsAtOnce;
  workers.Run(
      groups, std::max<std::size_t>(1, ChunkRows(n) / kRowsAtOnce),
      [&](std::size_t begin, std::size_t end, int) {
        for (std::size_t group = begin; group < end; ++group) {
          const std::size_t a0 = group * kRowsAtOnce;
          if (n - a0 >= kRowsAtOnce)
            SumRows<kRowsAtOnce>(distances, a0, radius, max_distance, score.data() + a0);
          else
            for (std::size_t a = a0; a < n; ++a) SumRows<1>(distances, a, radius, max_distance, score.data() + a);
        }
      },
      [&](std::size_t done) { progress(static_cast<double>(done) / static_cast<double>(groups)); });
  return score;
}

// Cases in the order in which they become centres when unassigned: ascending score, the first
// case on ties. Null when a score is NaN, which has no place in that order.
std::vector<std::size_t> DensityOrder(const std::vector<double>& score) {
  if (std::any_of(score.begin(), score.end(), [](double s) { return std::isnan(s); })) return {};
  std::vector<std::size_t> order(score.size());
  std::iota(order.begin(), order.end(), std::size_t{0});
  std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return score[a] < score[b]; });
  return order;
}

// The unassigned case with the smallest score, the first one on ties, by a scan: the rule where
// scores are NaN.
std::size_t DensestUnassignedByScan(const std::vector<double>& score, const std::vector<int>& label) {
  std::size_t best = score.size();
  for (std::size_t a = 0; a < score.size(); ++a)
    if (label[a] == 0 && (best == score.size() || score[a] < score[best])) best = a;
  return best;
}

}  // namespace

std::size_t DensityClassesBytes(std::size_t n, std::size_t inputs, int threads) {
  const std::size_t per_case = inputs * sizeof(double)  // the inputs held input by input
                               + sizeof(double)         // score
                               + sizeof(std::size_t)    // density order
                               + 2 * sizeof(int);       // labels and classes
  // Each thread's counting tables of the radius search: at most four of 2^16 counters.
  const std::size_t per_thread = 4 * (std::size_t{1} << 16) * sizeof(std::uint64_t);
  const unsigned thread_count =
      threads > 0 ? static_cast<unsigned>(threads) : std::max(1u, std::thread::hardware_concurrency());
  return n * per_case + CandidateLimit(n) * sizeof(double) + thread_count * per_thread;
}

std::vector<int> DensityClasses(const std::vector<double>& z, std::size_t inputs, double q,
                                const DensityOptions& options) {
  const CaseDistances distances(z, inputs);
  const std::size_t n = distances.Cases();
  RowWorkers workers(options.threads);
  const auto& progress = options.progress;

  const std::size_t limit = options.candidate_limit > 0 ? options.candidate_limit : CandidateLimit(n);
  const PairQuantile quantile =
      FindPairQuantile(distances, q, workers, limit, [&](double share) { progress(share * kRadiusShare); });
  const double radius = quantile.Value;
  const std::vector<double> score = DensityScores(distances, radius, quantile.MaxDistance, workers,
                                                  [&](double share) { progress(kRadiusShare + share * kScoreShare); });
  const double centre_start = kRadiusShare + kScoreShare;

  // Centres in order of density; each opens a class of the unassigned cases within the radius.
  std::vector<int> label(n, 0);
  std::vector<std::size_t> centres;
  std::size_t unassigned = n;
  const std::vector<std::size_t> order = DensityOrder(score);
  std::size_t next_in_order = 0;
  auto densest_unassigned = [&] {
    if (order.empty()) return DensestUnassignedByScan(score, label);
    while (label[order[next_in_order]] != 0) ++next_in_order;
    return order[next_in_order];
  };
  const std::size_t block_chunk = 16;
  const std::size_t blocks = (n + kBlock - 1) / kBlock;
  auto assign = [&](std::size_t centre, int number) {
    std::vector<std::size_t> joined(static_cast<std::size_t>(workers.Count()), 0);
    workers.Run(
        blocks, block_chunk,
        [&](std::size_t begin, std::size_t end, int worker) {
          double block[kBlock];
          for (std::size_t k = begin; k < end; ++k) {
            const std::size_t b0 = k * kBlock, b1 = std::min(n, b0 + kBlock);
            distances.From(centre, b0, b1, block);
            for (std::size_t b = b0; b < b1; ++b) {
              if (label[b] != 0 || !(block[b - b0] <= radius)) continue;
              label[b] = number;
              ++joined[static_cast<std::size_t>(worker)];
            }
          }
        },
        [&](std::size_t) {
          progress(centre_start + kCentreShare * static_cast<double>(n - unassigned) / static_cast<double>(n));
        });
    const std::size_t count = std::accumulate(joined.begin(), joined.end(), std::size_t{0});
    unassigned -= count;
    return count;
  };
  if (n > 0) {
    const std::size_t first = densest_unassigned();
    centres.push_back(first);
    assign(first, 1);
    while (unassigned > 2) {
      const std::size_t next = densest_unassigned();
      if (assign(next, static_cast<int>(centres.size()) + 1) == 0) break;
      centres.push_back(next);
    }
  }

  // Final assignment: the nearest centre within the radius; the earlier centre wins ties.
  std::vector<int> result(n, 0);
  const double final_start = centre_start + kCentreShare;
  workers.Run(
      blocks, 1,
      [&](std::size_t begin, std::size_t end, int) {
        double block[kBlock];
        double nearest[kBlock];
        for (std::size_t k = begin; k < end; ++k) {
          const std::size_t a0 = k * kBlock, a1 = std::min(n, a0 + kBlock);
          for (std::size_t c = 0; c < centres.size(); ++c) {
            distances.From(centres[c], a0, a1, block);
            for (std::size_t a = a0; a < a1; ++a) {
              const double d = block[a - a0];
              if (!(d <= radius) || (result[a] != 0 && !(d < nearest[a - a0]))) continue;
              result[a] = static_cast<int>(c) + 1;
              nearest[a - a0] = d;
            }
          }
        }
      },
      [&](std::size_t done) {
        progress(final_start + (1.0 - final_start) * static_cast<double>(done) / static_cast<double>(blocks));
      });
  return result;
}
