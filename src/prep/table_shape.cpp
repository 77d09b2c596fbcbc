/*
 * Reshapes the one data table. DropVariables marks the matching columns, packs the surviving
 * names, columns and labels towards the front in their old order, truncates the arrays and then
 * refills the variable list. AddObservations computes the new row count, checks the added bytes
 * against physical memory, and resizes every column before it records the count and advances
 * Generation.
 */
#include "prep/table_shape.h"

#include <algorithm>
#include <cstdint>
#include <new>
#include <stdexcept>

#include "platform/system_memory.h"
#include "session/session.h"
#include "workspace/registry.h"

void DropVariables(Session& session, const std::vector<std::string>& names) {
  DataTable& table = session.Table;
  // Marks are gathered before anything moves, so every index FindVariable returns still refers to
  // the unpacked table, and a name given twice drops its column once.
  std::vector<bool> drop(table.VarNames.size(), false);
  for (const auto& name : names) {
    const int v = FindVariable(session, name);
    if (v >= 0) drop[static_cast<std::size_t>(v)] = true;
  }
  std::size_t kept = 0;
  for (std::size_t v = 0; v < drop.size(); ++v) {
    if (drop[v]) continue;
    if (kept != v) {
      table.VarNames[kept] = std::move(table.VarNames[v]);
      table.Data[kept] = std::move(table.Data[v]);
      if (v < table.Labels.size()) table.Labels[kept] = std::move(table.Labels[v]);
    }
    ++kept;
  }
  table.VarNames.resize(kept);
  table.Data.resize(kept);
  table.Labels.resize(std::min(table.Labels.size(), kept));
  RefreshVariableList(session);
}

void AddObservations(Session& session, long long n) {
  DataTable& table = session.Table;
  // The target is clamped at zero: 10 observations and n = -15 give 0 rather than -5.
  const long long wanted = std::max(0LL, static_cast<long long>(table.ObsCount) + n);
  if (wanted > INT32_MAX) throw std::length_error("too many observations");
  const auto size = static_cast<std::size_t>(wanted);
  // Refused before anything is allocated (see PhysicalMemoryBytes).
  const double added_bytes =
      static_cast<double>(table.Data.size()) * static_cast<double>(std::max(0LL, wanted - table.ObsCount)) * 8.0;
  if (added_bytes > PhysicalMemoryBytes()) throw std::bad_alloc();
  // Reserving first keeps the table rectangular when memory runs out part-way.
  for (auto& column : table.Data) column.reserve(size);
  for (auto& column : table.Data) column.resize(size, 0.0);
  // A call that leaves the count unchanged, such as n = 0, keeps the row identity.
  if (wanted != table.ObsCount) ++table.Generation;
  table.ObsCount = static_cast<int>(wanted);
}
