#include "analysis/statistics_estimates.h"

#include <string>
#include <vector>

#include "model/bootstrap_interval.h"
#include "model/moments.h"
#include "session/data_table.h"
#include "session/number_text.h"
#include "session/output.h"
#include "session/session.h"
#include "workspace/registry.h"

void StesCommand(Session& session) {
  TSAD& stats = session.Stats;
  std::vector<int> selection;
  if (session.Args.size() > 1) {
    for (std::size_t i = 1; i < session.Args.size(); ++i)
      if (const int k = FindStatistic(session, session.Args[i]); k >= 0) selection.push_back(k);
  } else {
    for (int k = 0; k < stats.StatCount(); ++k) selection.push_back(k);
  }
  if (selection.empty()) return;

  const auto number = [&](double v) { return FormatNumber(v, session.settings.DecimalSeparator); };
  std::string text =
      "<br>Estimates (statistical computing):<br><table><tr><td><b> name </b></td><td><b> estimate </b></td>"
      "<td><b> SE </b></td><td><b> t </b></td><td><b> 2.5 perc bc </b></td><td><b> 97.5 perc bc </b></td></tr>";
  for (const int k : selection) {
    const Txlist values = CopyList(stats.StatValues[k]);
    stats.StatSE[k] = WeightedSD(values, Txlist{});
    stats.StatT[k] = stats.StatEstimates[k] / stats.StatSE[k];
    const PercentileBounds bounds = BiasCorrectedInterval(session, values, stats.StatEstimates[k]);
    text += "<tr><td>" + stats.StatNames[k] + "</td><td>" + number(stats.StatEstimates[k]) + "</td><td>" +
            number(stats.StatSE[k]) + "</td><td>" + number(stats.StatT[k]) + "</td><td>" + number(bounds.Lower) +
            "</td><td>" + number(bounds.Upper) + "</td></tr>";
  }
  WriteOutput(session, text + "</table><br>");
}
