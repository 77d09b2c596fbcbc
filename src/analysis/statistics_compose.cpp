/*
 * Evaluates a staco expression once per bootstrap replication and once more on the estimates. The
 * results are stored as the target statistic's replication values and its estimate.
 * EstimateReplication appends each statistic's estimate at index R (the replication count). The
 * same loop then covers index R as the estimate, and expression names resolve to statistics only
 * for the duration of the command.
 */
#include "analysis/statistics_compose.h"

#include <algorithm>
#include <string>

#include "expr/evaluator.h"
#include "session/number_text.h"
#include "session/session.h"
#include "session/word_rules.h"
#include "workspace/registry.h"

namespace {

// While it lives, names in expressions denote statistics, and every statistic carries its
// estimate as one extra replication; both end on every path.
class EstimateReplication {
 public:
  // A negative replication count is treated as zero, so only the estimate slot is evaluated.
  // Resizing to R+1 pads shorter lists with missing values, such as a statistic that has no
  // replications yet.
  explicit EstimateReplication(TSAD& stats) : stats_(stats), replications_(std::max(stats.Replications, 0)) {
    for (int j = 0; j < stats_.StatCount(); ++j) {
      stats_.StatValues[j].resize(static_cast<std::size_t>(replications_) + 1, kMissing);
      stats_.StatValues[j][replications_] = stats_.StatEstimates[j];
    }
    stats_.UseStatistics = true;
  }
  ~EstimateReplication() {
    stats_.UseStatistics = false;
    // Cuts every list back to R, which drops the estimate slot and also trims any list that was
    // longer.
    for (Txlist& values : stats_.StatValues) values.resize(static_cast<std::size_t>(replications_), kMissing);
  }
  EstimateReplication(const EstimateReplication&) = delete;
  EstimateReplication& operator=(const EstimateReplication&) = delete;

  int Replications() const { return replications_; }

 private:
  TSAD& stats_;
  int replications_;
};

}  // namespace

void StacoCommand(Session& session) {
  if (session.Args.size() < 2) return;
  const std::string expression = ZeroBeforeOpeningMinus(JoinWords({session.Args.begin() + 2, session.Args.end()}, ""));
  // The target is created before the scope, so the constructor also gives its list the extra
  // estimate slot.
  const int target = GetOrCreateStatistic(session, session.Args[1], false);
  TSAD& stats = session.Stats;

  EstimateReplication scope(stats);
  const int replications = scope.Replications();
  for (int d = 0; d <= replications; ++d)
    stats.StatValues[target][d] = ReadValue(session, EvaluateExpression(session, expression, d));
  // Read from slot R before the scope's destructor removes that slot.
  stats.StatEstimates[target] = stats.StatValues[target][replications];
}
