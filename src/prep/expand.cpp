/*
 * Runs expand. It checks every count in the named column before touching anything, then rebuilds
 * all columns with each observation repeated count times. Finally it replaces the table's data and
 * its observation count together. The table's generation moves on only when some count differs
 * from 1. A note follows when the count variable is also the active weight.
 */
#include "prep/expand.h"

#include <cmath>
#include <cstdint>
#include <string>

#include "platform/system_memory.h"
#include "session/number_text.h"
#include "session/output.h"
#include "session/session.h"
#include "workspace/registry.h"

void ExpandCommand(Session& session) {
  const auto& args = session.Args;
  if (args.size() < 2) return SetError(session, 1, "[EXPAND] expand count_variable");
  const int v = FindVariable(session, args[1]);
  if (v < 0) return SetError(session, 2, "[EXPAND] variable does not exist!");

  DataTable& table = session.Table;
  const Txlist& counts = table.Data[static_cast<std::size_t>(v)];
  double total = 0.0;
  bool rows_change = false;
  for (std::size_t i = 0; i < counts.size(); ++i) {
    const double count = counts[i];
    // A missing count also sets this, since NaN != 1.0 is true: dropping rows changes them as much
    // as repeating them does.
    rows_change = rows_change || count != 1.0;
    if (std::isnan(count)) continue;
    // For example, 2.5 fails because floor gives 2, and -1 fails the first test. The message
    // numbers observations from 1, hence i + 1.
    if (count < 0.0 || !std::isfinite(count) || count != std::floor(count))
      return SetError(session, 3,
                      "[EXPAND] the count of observation " + std::to_string(i + 1) + " is " +
                          FormatNumber(count, session.settings.DecimalSeparator) +
                          ": counts must be whole numbers of 0 or more");
    total += count;
  }
  // The same limits as cadd: a table counts its observations in an int and must fit in memory.
  const double bytes = total * static_cast<double>(table.VarCount()) * 8.0;
  if (total > INT32_MAX || bytes > PhysicalMemoryBytes())
    return SetError(session, 1, "[EXPAND] not enough memory for this command!");

  // Built beside the table and swapped in, so the table is whole whatever happens on the way.
  const auto rows = static_cast<std::size_t>(total);
  TVal expanded(table.Data.size());
  for (std::size_t c = 0; c < expanded.size(); ++c) {
    const Txlist& column = table.Data[c];
    expanded[c].reserve(rows);
    // A missing count skips the row, and a count of 0 makes insert add nothing, so both drop it.
    for (std::size_t i = 0; i < column.size(); ++i)
      if (!std::isnan(counts[i])) expanded[c].insert(expanded[c].end(), static_cast<std::size_t>(counts[i]), column[i]);
  }
  table.Data = std::move(expanded);
  const int before = table.ObsCount;
  table.ObsCount = static_cast<int>(rows);
  // A model of the old rows must not write to the new ones.
  if (rows_change) ++table.Generation;
  WriteOutput(session, "observations: " + std::to_string(before) + " expanded to " + std::to_string(table.ObsCount));

  const WeightingState& weighting = session.Weighting;
  // The weight is matched by the column its name resolves to, not by comparing the typed text.
  if (weighting.WeightingOn && FindVariable(session, weighting.WeightVarName) == v)
    WriteOutput(session, html::Note("Note: weighting by " + html::Text(weighting.WeightVarName) +
                                    " is still on, so every expanded observation would count " + html::Text(args[1]) +
                                    " times again; weightby alone switches it off."));
}
