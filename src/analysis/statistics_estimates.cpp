/*
 * For each selected statistic, computes the bootstrap SE as the unweighted standard deviation of
 * its replications, t as estimate over SE, and the bias-corrected percentile bounds. It stores SE
 * and t back into TSAD and writes one row per statistic. Names that match no statistic are
 * skipped, and if none remain nothing is written.
 */
#include "analysis/statistics_estimates.h"

#include <string>
#include <vector>

#include "model/bootstrap_interval.h"
#include "model/moments.h"
#include "session/data_table.h"
#include "session/output.h"
#include "session/session.h"
#include "workspace/registry.h"

void StesCommand(Session& session) {
  TSAD& stats = session.Stats;
  std::vector<int> selection;
  if (session.Args.size() > 1) {
    // A name given twice is computed and listed twice.
    for (std::size_t i = 1; i < session.Args.size(); ++i)
      if (const int k = FindStatistic(session, session.Args[i]); k >= 0) selection.push_back(k);
  } else {
    for (int k = 0; k < stats.StatCount(); ++k) selection.push_back(k);
  }
  if (selection.empty()) return;

  using html::Cell;
  html::Table table;
  table.Header({" name ", " estimate ", " SE ", " t ", " 2.5 perc bc ", " 97.5 perc bc "});
  for (const int k : selection) {
    const Txlist values = CopyList(stats.StatValues[k]);
    stats.StatSE[k] = WeightedSD(values, Txlist{});
    stats.StatT[k] = stats.StatEstimates[k] / stats.StatSE[k];
    const PercentileBounds bounds = BiasCorrectedInterval(session, values, stats.StatEstimates[k]);
    table.Row({stats.StatNames[k], Cell::Number(session, stats.StatEstimates[k]),
               Cell::Number(session, stats.StatSE[k]), Cell::Number(session, stats.StatT[k]),
               Cell::Number(session, bounds.Lower), Cell::Number(session, bounds.Upper)});
  }
  WriteOutput(session, "<br>Estimates (statistical computing):<br>" + table.Html() + "<br>");
}
