/*
 * Parses slash-separated "MEAN(stat;var)" and "SUM(stat;var)" terms, registers their statistics
 * and variables, and bootstraps each term. The first stag fixes the seed and the replication count
 * in the session's TSAD and empties every statistic list. Later calls reuse that seed and count.
 * Bootstrap reseeds the session generator before each term, so columns of equal length draw the
 * same index sequence. Replication r of one statistic therefore lines up with replication r of
 * another, which is what staco relies on when it combines them.
 */
#include "analysis/statistics_aggregate.h"

#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "model/moments.h"
#include "model/replication_count.h"
#include "prep/weight_list.h"
#include "session/data_table.h"
#include "session/number_text.h"
#include "session/output.h"
#include "session/random.h"
#include "session/session.h"
#include "session/word_rules.h"
#include "workspace/registry.h"

namespace {

enum class Aggregate { Mean, Sum };

struct AggregateTerm {
  int Target;  // statistic
  int Source;  // variable
  Aggregate Kind;
};

void InitializeStatistics(Session& session) {
  TSAD& stats = session.Stats;
  WriteOutput(session, "<br>initialize statistical computing...");
  const auto typed = ReadInteger(session.Window.SeedText());
  // A typed seed is used only if it fits an int. It is not applied to the generator here, because
  // Bootstrap reseeds from stats.Seed before every term.
  if (typed && *typed >= INT32_MIN && *typed <= INT32_MAX) {
    stats.Seed = static_cast<int>(*typed);
  } else {
    const std::uint32_t seed = FreshSeed(session);
    ApplySeed(session, seed);
    // Seeds above INT32_MAX wrap to negative here, and Bootstrap casts them back to the same bits:
    // 3000000000 is stored as -1294967296 and restored as 3000000000.
    stats.Seed = static_cast<int>(seed);
  }
  const int obs = session.Table.ObsCount;
  stats.Replications = BootstrapReplications(session, obs);
  WriteOutput(session, html::Table()
                           .Row({"seed:", std::to_string(stats.Seed)})
                           .Row({"replications:", std::to_string(stats.Replications)})
                           .Html());
  stats.StatNames.clear();
  stats.StatValues.clear();
  stats.StatEstimates.clear();
  stats.StatSE.clear();
  stats.StatT.clear();
  stats.Initialized = true;
}

// The text between the parentheses of "MEAN(...)" or "SUM(...)", or nothing.
std::optional<std::pair<Aggregate, std::string>> ParseTerm(const std::string& piece) {
  // The piece must end in ')'. The prefix is compared case-insensitively, but the inner text keeps
  // its case: "mean(s;v)" has size 9, and substr(5, 3) gives "s;v".
  if (piece.empty() || piece.back() != ')') return std::nullopt;
  const std::string upper = AsciiUpper(piece);
  if (upper.rfind("MEAN(", 0) == 0) return std::pair{Aggregate::Mean, piece.substr(5, piece.size() - 6)};
  if (upper.rfind("SUM(", 0) == 0) return std::pair{Aggregate::Sum, piece.substr(4, piece.size() - 5)};
  return std::nullopt;
}

double Compute(Aggregate kind, const Txlist& x, const Txlist& w) {
  return kind == Aggregate::Mean ? WeightedMean(x, w) : WeightedSum(x, w);
}

// Computes the estimate on the full column, then one statistic per replication on n observations
// drawn with replacement.
void Bootstrap(Session& session, const AggregateTerm& term, int weight_column) {
  TSAD& stats = session.Stats;
  const Txlist x = CopyList(session.Table.Data[term.Source]);
  // An empty weight list means every weight is 1.
  const Txlist w = weight_column >= 0 ? CopyList(session.Table.Data[weight_column]) : Txlist{};
  stats.StatEstimates[term.Target] = Compute(term.Kind, x, w);

  const int replications = stats.Replications;
  Txlist& values = stats.StatValues[term.Target];
  // A statistic created by staco before the first stag has no replications yet.
  values.resize(static_cast<std::size_t>(replications), kMissing);
  session.Rng.seed(static_cast<std::uint32_t>(stats.Seed));
  const std::size_t n = x.size();
  // With no weight column, w_sample stays empty, so each resample is computed unweighted as well.
  Txlist x_sample(n), w_sample(w.empty() ? 0 : n);
  for (int r = 0; r < replications; ++r) {
    for (std::size_t i = 0; i < n; ++i) {
      // A single index j selects both the value and its weight, so each drawn observation keeps
      // its own weight.
      const std::uint32_t j = IntegerDraw(session, static_cast<std::uint32_t>(n));
      x_sample[i] = x[j];
      if (!w.empty()) w_sample[i] = w[j];
    }
    values[r] = Compute(term.Kind, x_sample, w_sample);
  }
}

}  // namespace

void StagCommand(Session& session) {
  if (!session.Stats.Initialized) InitializeStatistics(session);

  // The words after the command are joined with no separator, so "MEAN( s ; v )" becomes
  // "MEAN(s;v)" before it is split at '/'.
  const std::string joined(TrimControl(JoinWords({session.Args.begin() + 1, session.Args.end()}, "")));
  std::vector<AggregateTerm> terms;
  for (const std::string& raw_piece : SplitAt(joined, '/')) {
    const std::string piece(TrimControl(raw_piece));
    const auto term = ParseTerm(piece);
    // Pieces that are not MEAN or SUM terms are skipped without any message.
    if (!term) continue;
    const std::vector<std::string> items = SplitAt(term->second, ';');
    // A malformed term abandons the whole statement; what earlier pieces registered stays.
    if (items.size() < 2) return;
    const int target = GetOrCreateStatistic(session, items[0], true);
    const int source = GetOrCreateVariable(session, items[1], false);
    terms.push_back({target, source, term->first});
  }

  // The weight column is looked up once for all terms; a negative index means unweighted.
  const int weight_column = WeightVariableByName(session);
  // Bootstrapping starts only after every piece has parsed, so a return at a malformed piece
  // computes none of the terms.
  for (const AggregateTerm& term : terms) Bootstrap(session, term, weight_column);
}
