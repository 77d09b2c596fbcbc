/*
 * ReportedQuantities turns per-pass coefficient vectors into per-quantity rows, and
 * SummarizeQuantities reduces each row to a table line.
 */
#include "model/bootstrap_summary.h"

#include "model/bootstrap_interval.h"
#include "model/effect_size.h"
#include "model/moments.h"
#include "model/order_statistics.h"
#include "session/session.h"

TVal ReportedQuantities(const TVal& replicates, int predictor_count, int comparison_count) {
  const std::size_t passes = replicates.size();
  TVal quantities(static_cast<std::size_t>(predictor_count + comparison_count), Txlist(passes));
  for (std::size_t r = 0; r < passes; ++r) {
    const Txlist& beta = replicates[r];
    for (int j = 0; j < predictor_count; ++j) quantities[j][r] = beta[j];
    const double constant = beta[predictor_count];
    // With 2 predictors and 3 comparisons, rows 0 and 1 are beta[0] and beta[1]. Row 2 is
    // -beta[2], row 3 is -(beta[2]+beta[3]) and row 4 is -(beta[2]+beta[4]).
    quantities[predictor_count][r] = -constant;
    for (int k = 2; k <= comparison_count; ++k)
      quantities[predictor_count + k - 1][r] = -(constant + beta[predictor_count + k - 1]);
  }
  return quantities;
}

std::vector<EstimateRow> SummarizeQuantities(const Session& session, const TVal& quantities,
                                             const std::vector<std::string>& names) {
  const double n = session.Model.ModelObsCount;
  std::vector<EstimateRow> rows;
  for (std::size_t q = 0; q < quantities.size(); ++q) {
    const Txlist& all = quantities[q];
    // The last entry is the full-sample estimate and is left out of the draws used for the median,
    // interval and spread.
    const double estimate = all.back();
    const Txlist draws(all.begin(), all.end() - 1);
    EstimateRow row;
    row.Label = names[q];
    row.Estimate = estimate;
    row.Median = Quantile(session, draws, 0.5);
    const PercentileBounds bounds = BiasCorrectedInterval(session, draws, estimate);
    row.Lower = bounds.Lower;
    row.Upper = bounds.Upper;
    // The spread is measured around the mean of the draws. While SkipBootstrap is set it is
    // measured around the estimate instead.
    double centre = estimate;
    if (!session.SkipBootstrap) {
      double sum = 0.0;
      for (double value : draws) sum += value;
      centre = sum / static_cast<double>(draws.size());
    }
    row.Rho = SignedEffectSize(estimate, RmsDeviation(draws, centre), n);
    rows.push_back(row);
  }
  return rows;
}
