/*
 * Builds ordered categories of a variable. The number of distinct values, compared with the
 * weighted count, decides between two paths: score mid-rank shares as normal quantiles and band
 * them, or keep the values as the categories. The categories are then renumbered 0, 1, ... in
 * ascending order and written to x.ord and x.ocat. The dummies x.ocat=k and the code table, which
 * holds each code's range of original values, follow only when every category is populated enough.
 */
#include "prep/ocats.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <unordered_map>

#include "model/code_table.h"
#include "model/frequencies.h"
#include "model/normal_tables.h"
#include "prep/weight_list.h"
#include "prep/weighting.h"
#include "session/output.h"
#include "session/session.h"
#include "workspace/registry.h"

namespace {

// Replaces the i-th value of the ascending table by i; values the table does not hold stay.
void Renumber(Txlist& column, const TTSF& table) {
  std::unordered_map<double, double> code_of;
  // emplace keeps the first entry, so each distinct value maps to its position in the ascending
  // table.
  for (std::size_t i = 0; i < table.size(); ++i) code_of.emplace(table[i].Value, static_cast<double>(i));
  for (double& value : column) {
    if (std::isnan(value)) continue;
    if (const auto found = code_of.find(value); found != code_of.end()) value = found->second;
  }
}

// Normal scores of the mid-rank shares, cut into five categories; writes x.ord and x.ocat.
void ScoreCategories(const Txlist& x, const TTSF& frequencies, double count, Txlist& ord, Txlist& ocat) {
  const std::unordered_map<double, double> mid_rank = MidRanks(frequencies);
  for (std::size_t i = 0; i < x.size(); ++i) {
    if (std::isnan(x[i])) continue;
    if (const auto found = mid_rank.find(x[i]); found != mid_rank.end()) ord[i] = found->second;
  }
  for (std::size_t i = 0; i < ord.size(); ++i) {
    if (std::isnan(ord[i])) continue;
    // The mid rank divided by the weighted count gives a share; for example, mid rank 50 of 200
    // gives 0.25 and a normal score near -0.67.
    ord[i] = NormalQuantileFast(ord[i] / count);
    if (std::isnan(ord[i])) continue;
    ocat[i] = NormalScoreBand(ord[i]);
  }
}

}  // namespace

void OcatsCommand(Session& session) {
  const auto& args = session.Args;
  if (args.size() < 2) return SetError(session, 1, "[OCATS] ocats [variable]");
  const int x = FindVariable(session, args[1]);
  if (x < 0) return SetError(session, 2, "[OCATS] invalid variable assignment!");

  const std::string& name = args[1];
  const int ord_var = GetOrCreateVariable(session, name + ".ord", true);
  const int ocat_var = GetOrCreateVariable(session, name + ".ocat", true);
  auto& data = session.Table.Data;
  const Txlist w = CurrentWeights(session);
  const Txlist values = CopyList(data[x]);

  const TTSF frequencies = WeightedFrequencies(SortDistinct(DistinctValues(values)), values, w);
  const double m = static_cast<double>(frequencies.size());
  const double c = WeightedCount(session, x);
  Txlist ord = CopyList(data[ord_var]);
  Txlist ocat = CopyList(data[ocat_var]);
  // Scoring is chosen when the distinct values exceed 5% of the weighted count or number more than
  // 20. For example, 12 distinct values among 400 cases are kept as they are, since 12 is not
  // above 20 on either test.
  if (m > 0.05 * c || m > 20) {
    ScoreCategories(values, frequencies, c, ord, ocat);
  } else {
    // On this path ord keeps the contents it was copied with.
    ocat = values;
  }

  // Consecutive codes 0, 1, .. in ascending order of the category values.
  const TTSF categories = WeightedFrequencies(SortDistinct(DistinctValues(ocat)), ocat, w);
  Renumber(ocat, categories);
  data[ord_var] = ord;
  data[ocat_var] = ocat;

  const TTSF counts = CountFrequencies(SortDistinct(DistinctValues(ocat)), ocat);
  for (const auto& entry : counts) {
    // The counts here are unweighted. A category under 5 cases, or under 5% of the weighted count,
    // stops before any dummy is written, although x.ord and x.ocat are already stored.
    if (entry.Count < 0.05 * c || entry.Count < 5) {
      WriteOutput(session, "A category of the output variable is insufficiently populated!");
      return;
    }
  }

  CodeTable table(name + ".ocat");
  for (std::size_t k = 0; k < counts.size(); ++k) {
    const double code = counts[k].Value;
    const int dummy = GetOrCreateVariable(session, name + ".ocat=" + std::to_string(k), true);
    Txlist& column = session.Table.Data[dummy];
    // low and high start past every value, so the first matching case sets both; they end as the
    // range of original values coded k.
    double low = std::numeric_limits<double>::max();
    double high = -std::numeric_limits<double>::max();
    for (std::size_t i = 0; i < column.size(); ++i) {
      if (ocat[i] == code) {
        column[i] = 1.0;
        low = std::min(low, values[i]);
        high = std::max(high, values[i]);
      } else if (!std::isnan(values[i])) {
        column[i] = 0.0;
      }
    }
    table.Add(session, code, low, high, counts[k].Count);
  }
  WriteOutput(session, "Code table" + table.Html());
}
