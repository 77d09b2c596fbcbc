/*
 * Implements three selection commands. cdrop keeps only the rows where one variable differs from a
 * given value, or is present when the value word does not read as a number. vdrop and cadd pass
 * their words on to DropVariables and AddObservations.
 */
#include "prep/selection_commands.h"

#include <cmath>

#include "prep/table_shape.h"
#include "session/number_text.h"
#include "session/output.h"
#include "session/session.h"
#include "workspace/registry.h"

void CdropCommand(Session& session) {
  if (session.Args.size() < 3) {
    SetError(session, 1, "[CDROP] cdrop variable condition");
    return;
  }
  const int variable = FindVariable(session, session.Args[1]);
  if (variable == -1) {
    SetError(session, 2, "[CDROP] variable does not exist");
    return;
  }
  const auto read = ReadNumber(session.Args[2], session.settings.DecimalSeparator);
  const double value = read ? *read : kMissing;
  // Missing never equals itself, so that case is tested with isnan instead of the != comparison.
  const bool drop_missing = std::isnan(value);

  DataTable& table = session.Table;
  const Txlist& key = table.Data[static_cast<std::size_t>(variable)];
  std::vector<bool> keep(key.size());
  std::size_t kept = 0;
  for (std::size_t i = 0; i < key.size(); ++i) {
    keep[i] = drop_missing ? !std::isnan(key[i]) : key[i] != value;
    if (keep[i]) ++kept;
  }
  // Compacted in place: no allocation, so the table cannot end up half changed.
  for (auto& column : table.Data) {
    // Kept values move forward in order, and to never passes i, so no value is read after it has
    // been overwritten.
    std::size_t to = 0;
    for (std::size_t i = 0; i < keep.size(); ++i)
      if (keep[i]) column[to++] = column[i];
    column.resize(to);
  }
  const int dropped = table.ObsCount - static_cast<int>(kept);
  table.ObsCount = static_cast<int>(kept);
  // The generation changes only when rows were actually removed.
  if (dropped > 0) ++table.Generation;
  WriteOutput(session, "observations dropped: " + std::to_string(dropped));
}

void VdropCommand(Session& session) {
  if (session.Args.size() < 2) return;
  DropVariables(session, std::vector<std::string>(session.Args.begin() + 1, session.Args.end()));
}

void CaddCommand(Session& session) {
  long long n = 1;
  if (session.Args.size() >= 2) {
    // Only a whole number of the table's 32-bit range counts; any other word adds nothing.
    const auto read = ReadInteger(session.Args[1]);
    // For example, a word of 3000000000 or abc gives n of 0, so nothing is added.
    n = read && *read >= INT32_MIN && *read <= INT32_MAX ? *read : 0;
  }
  AddObservations(session, n);
}
