#include "analysis/freq.h"

#include "model/frequencies.h"
#include "prep/weight_list.h"
#include "prep/weighting.h"
#include "session/number_text.h"
#include "session/output.h"
#include "session/session.h"
#include "workspace/registry.h"

void FreqCommand(Session& session) {
  const auto& args = session.Args;
  if (args.size() < 2) return SetError(session, 1, "[FREQ] freq variable");
  const int v = FindVariable(session, args[1]);
  if (v < 0) return SetError(session, 2, "[FREQ] variable does not exist!");

  const Txlist x = CopyList(session.Table.Data[v]);
  const bool weighted = WeightVariableByName(session) >= 0;
  const Txlist w = CurrentWeights(session);
  const TTSF table = WeightedFrequencies(SortDistinct(DistinctValues(x)), x, w);
  double n = 0.0;
  for (const auto& entry : table) n += entry.Count;

  const char sep = session.settings.DecimalSeparator;
  std::string heading = "Frequencies";
  if (weighted) heading += " (weighted by " + session.Weighting.WeightVarName + ")";
  WriteOutput(session, html::Heading(heading));

  std::string text =
      "<table><tr><td><b>" + args[1] + "</b></td><td><b> [Abs freq] </b></td><td><b> [Rel freq] </b></td></tr>";
  for (const auto& entry : table)
    text += "<tr><td>" + FormatNumber(entry.Value, sep) + "</td><td>" + FormatNumber(entry.Count, sep) + "</td><td>" +
            FormatNumber(entry.Count / n, sep) + "</td></tr>";
  text += "<tr><td> n</td><td>" + FormatNumber(n, sep) + "</td><td></td></tr></table>";
  WriteOutput(session, text);
  WriteOutput(session, "");
}
