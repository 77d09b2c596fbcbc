/*
 * Prints a frequency table for one variable, with counts from WeightedFrequencies over the sorted
 * distinct values and the current case weights.
 */
#include "analysis/freq.h"

#include "model/frequencies.h"
#include "prep/weight_list.h"
#include "prep/weighting.h"
#include "session/output.h"
#include "session/session.h"
#include "workspace/registry.h"

void FreqCommand(Session& session) {
  const auto& args = session.Args;
  if (args.size() < 2) return SetError(session, 1, "[FREQ] freq variable");
  const int v = FindVariable(session, args[1]);
  if (v < 0) return SetError(session, 2, "[FREQ] variable does not exist!");

  const Txlist x = CopyList(session.Table.Data[v]);
  const ValueLabels& labels = session.Table.LabelsOf(v);
  const bool weighted = WeightVariableByName(session) >= 0;
  const Txlist w = CurrentWeights(session);
  // Each entry pairs a distinct value with its weighted count, and n is their sum, so the relative
  // frequencies add up to 1.
  const TTSF table = WeightedFrequencies(SortDistinct(DistinctValues(x)), x, w);
  double n = 0.0;
  for (const auto& entry : table) n += entry.Count;

  std::string heading = "Frequencies";
  if (weighted) heading += " (weighted by " + html::Text(session.Weighting.WeightVarName) + ")";
  WriteOutput(session, html::Heading(heading));

  using html::Cell;
  html::Table shown;
  shown.Header({args[1], " [Abs freq] ", " [Rel freq] "});
  for (const auto& entry : table)
    shown.Row({Cell::Labelled(session, entry.Value, labels), Cell::Number(session, entry.Count),
               Cell::Number(session, entry.Count / n)});
  // The closing row carries the total n and no relative frequency.
  shown.Row({" n", Cell::Number(session, n), Cell()});
  WriteOutput(session, shown.Html());
  // An empty write follows the table as a separator.
  WriteOutput(session, "");
}
