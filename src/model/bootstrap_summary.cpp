#include "model/bootstrap_summary.h"

#include <cmath>

#include "console/session.h"
#include "model/moments.h"
#include "model/normal_tables.h"
#include "model/order_statistics.h"

TVal ReportedQuantities(const TVal& replicates, int predictor_count, int comparison_count) {
  const std::size_t passes = replicates.size();
  TVal quantities(static_cast<std::size_t>(predictor_count + comparison_count), Txlist(passes));
  for (std::size_t r = 0; r < passes; ++r) {
    const Txlist& beta = replicates[r];
    for (int j = 0; j < predictor_count; ++j) quantities[j][r] = beta[j];
    const double constant = beta[predictor_count];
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
    const double estimate = all.back();
    const Txlist draws(all.begin(), all.end() - 1);
    const double z0 = NormalQuantile(session, EmpiricalCdf(session, draws, estimate));
    EstimateRow row;
    row.Label = names[q];
    row.Estimate = estimate;
    row.Median = Quantile(session, draws, 0.5);
    row.Lower = Quantile(session, draws, NormalCdf(2 * z0 - 1.96));
    row.Upper = Quantile(session, draws, NormalCdf(2 * z0 + 1.96));
    double centre = estimate;
    if (!session.SkipBootstrap) {
      double sum = 0.0;
      for (double value : draws) sum += value;
      centre = sum / static_cast<double>(draws.size());
    }
    const double se = RmsDeviation(draws, centre);
    const double t = estimate / se;
    const double sign = estimate > 0 ? 1.0 : estimate < 0 ? -1.0 : 0.0;
    row.Rho = sign * std::sqrt(t * t / (n + t * t));
    rows.push_back(row);
  }
  return rows;
}
