/*
 * Looks up and creates variables in the data table and statistics in the statistics table,
 * matching names through FindName without regard to case. The get-or-create functions first try
 * the name as given, then its sanitised form, and only then add an entry. New entries are always
 * stored under the sanitised name.
 */
#include "workspace/registry.h"

#include <algorithm>

#include "session/session.h"

int FindVariable(const Session& session, std::string_view name) { return FindName(session.Table.VarNames, name); }

// The name is listed in the window at once, so the list keeps step with the table without
// RefreshVariableList.
int AddVariable(Session& session, std::string_view name) {
  DataTable& table = session.Table;
  const std::string sanitized = SanitizeName(name);
  table.VarNames.push_back(sanitized);
  table.Data.emplace_back(static_cast<std::size_t>(table.ObsCount), 0.0);
  session.Window.AddVariableListItem(sanitized);
  return table.VarCount() - 1;
}

int GetOrCreateVariable(Session& session, std::string_view name, bool fill_missing) {
  // Also looking up the sanitised name lets a repeated statement update the column it created
  // (compute a-b 7, then compute a-b 8) instead of adding a second a__b.
  int v = FindVariable(session, name);
  if (v == -1) v = FindVariable(session, SanitizeName(name));
  if (v == -1) v = AddVariable(session, name);
  // Filling applies to a found column too, so an existing variable's values are overwritten with
  // kMissing.
  if (fill_missing) std::fill(session.Table.Data[v].begin(), session.Table.Data[v].end(), kMissing);
  return v;
}

// Clears and rebuilds the whole list, as needed after the whole table is replaced.
void RefreshVariableList(Session& session) {
  session.Window.ClearVariableList();
  for (const auto& name : session.Table.VarNames) session.Window.AddVariableListItem(name);
}

int FindStatistic(const Session& session, std::string_view name) { return FindName(session.Stats.StatNames, name); }

// Each per-statistic vector grows by one, so all keep the same length. The values column gets one
// entry per replication, with a negative Replications count taken as zero.
int AddStatistic(Session& session, std::string_view name) {
  TSAD& stats = session.Stats;
  stats.StatNames.push_back(SanitizeName(name));
  stats.StatValues.emplace_back(static_cast<std::size_t>(std::max(stats.Replications, 0)), 0.0);
  stats.StatEstimates.push_back(0.0);
  stats.StatSE.push_back(0.0);
  stats.StatT.push_back(0.0);
  return stats.StatCount() - 1;
}

int GetOrCreateStatistic(Session& session, std::string_view name, bool fill_missing) {
  int s = FindStatistic(session, name);
  // The same lookup order as for variables, so a repeated name finds the statistic it created.
  if (s == -1) s = FindStatistic(session, SanitizeName(name));
  if (s == -1) s = AddStatistic(session, name);
  if (fill_missing) std::fill(session.Stats.StatValues[s].begin(), session.Stats.StatValues[s].end(), kMissing);
  return s;
}
