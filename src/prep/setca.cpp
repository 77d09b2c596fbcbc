#include "prep/setca.h"

#include <cstdint>
#include <exception>
#include <limits>

#include "platform/system_memory.h"
#include "prep/table_shape.h"
#include "session/number_text.h"
#include "session/session.h"
#include "workspace/registry.h"

void SetcaCommand(Session& session) {
  const auto& args = session.Args;
  if (args.size() < 5) return SetError(session, 1, "[SETCA] convar con num sidvar");
  if (FindVariable(session, args[1]) < 0) return SetError(session, 2, "[SETCA] convar does not exist!");
  // con (args[2]) takes no part in the stacking.
  const auto num = ReadInteger(args[3]);
  if (!num) return SetError(session, 3, "[SETCA] Invalid num!");

  DataTable& table = session.Table;
  const long long n = table.ObsCount;
  const long long copies = *num > 0 ? *num : 0;
  // The table counts its observations in an int; a stack beyond that cannot be held.
  if (n > 0 && copies > (std::numeric_limits<int>::max() - n) / n) return SetError(session, 3, "[SETCA] Invalid num!");

  const auto bytes = static_cast<std::uint64_t>(copies) * static_cast<std::uint64_t>(n) *
                     static_cast<std::uint64_t>(table.VarCount() + 1) * sizeof(double);
  if (static_cast<double>(bytes) > PhysicalMemoryBytes())
    return SetError(session, 5, "[SETCA] not enough memory for num copies!");

  int sid = -1;
  try {
    sid = GetOrCreateVariable(session, args[4], true);
  } catch (const std::exception&) {
    return SetError(session, 4, "[SETCA] Invalid name for the set id variable (sidvar)!");
  }
  auto& data = table.Data;
  for (long long i = 0; i < n; ++i) data[sid][i] = 0.0;
  if (copies == 0 || n == 0) return;

  // Every column keeps its first n values, so the appended versions copy from the column itself.
  AddObservations(session, static_cast<int>(copies * n));
  for (int v = 0; v < table.VarCount(); ++v) {
    Txlist& column = data[v];
    for (long long k = 1; k <= copies; ++k)
      for (long long l = 0; l < n; ++l) column[k * n + l] = v == sid ? static_cast<double>(k) : column[l];
  }
}
