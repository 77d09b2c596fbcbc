/*
 * Resolves a reference such as "entry:coefficient" to indices in the session's estimation memory.
 * The text before the first ":" is matched against the entry names. The text up to a second ":",
 * if any, is matched against that entry's coefficient names; both matches ignore case. draws is
 * filled only when a value list exists at those indices.
 */
#include "expr/stored_coefficients.h"

#include "session/data_table.h"
#include "session/session.h"
#include "session/word_rules.h"

StoredCoefficient FindStoredCoefficient(const Session& session, std::string_view reference) {
  StoredCoefficient found;
  const std::size_t first = reference.find(':');
  if (first == std::string_view::npos) return found;
  const std::size_t second = reference.find(':', first + 1);
  const std::string entry_name = AsciiLower(reference.substr(0, first));
  const std::string coefficient_name = AsciiLower(
      reference.substr(first + 1, second == std::string_view::npos ? std::string_view::npos : second - first - 1));

  const EstimationMemory& memory = session.Eds;
  for (std::size_t i = 0; i < memory.EdsNames.size(); ++i)
    if (AsciiLower(memory.EdsNames[i]) == entry_name) found.entry = static_cast<int>(i);
  if (found.entry < 0 || static_cast<std::size_t>(found.entry) >= memory.EdsCoefNames.size()) return {};

  const auto& coefficients = memory.EdsCoefNames[found.entry];
  for (std::size_t j = 0; j < coefficients.size(); ++j)
    if (AsciiLower(coefficients[j]) == coefficient_name) found.coefficient = static_cast<int>(j);
  if (found.coefficient < 0) return {};

  // draws stays 0 when the values table is shorter than the names, and StoredEstimate then returns
  // missing.
  if (static_cast<std::size_t>(found.entry) < memory.EdsValues.size() &&
      static_cast<std::size_t>(found.coefficient) < memory.EdsValues[found.entry].size())
    found.draws = static_cast<int>(memory.EdsValues[found.entry][found.coefficient].size());
  return found;
}
