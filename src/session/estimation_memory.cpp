/*
 * Names and stores bootstrap entries in EstimationMemory. RegisterEdsEntry makes the name unique,
 * then appends one aligned slot to each of the four arrays. StoreEdsValues later fills the slot at
 * that index.
 */
#include "session/estimation_memory.h"

#include <charconv>

#include "session/data_table.h"
#include "session/word_rules.h"

namespace {

bool Stored(const EstimationMemory& memory, const std::string& name) {
  const std::string lower = AsciiLower(name);
  for (const auto& stored : memory.EdsNames)
    if (AsciiLower(stored) == lower) return true;
  return false;
}

}  // namespace

std::string UniqueEdsName(const EstimationMemory& memory, std::string name) {
  while (Stored(memory, name)) {
    const std::size_t underscore = name.find('_');
    bool counted = false;
    // A counter is read only when an underscore exists and is not the last character, and the name
    // is longer than two characters: "_5" becomes "_5_1".
    if (name.size() > 2 && underscore != std::string::npos && underscore + 1 < name.size()) {
      const char* first = name.data() + underscore + 1;
      const char* last = name.data() + name.size();
      long long value = 0;
      if (*first == '+') ++first;
      // The whole rest must parse. A leading '-' is accepted, so "run_-3" becomes "run_-2", and
      // "run_+7" becomes "run_8".
      const auto result = std::from_chars(first, last, value);
      // The upper limit keeps value + 1 from overflowing. A longer counter gets "_1" appended
      // instead.
      if (result.ec == std::errc() && result.ptr == last && value < (1LL << 62)) {
        name = name.substr(0, underscore + 1) + std::to_string(value + 1);
        counted = true;
      }
    }
    if (!counted) name += "_1";
  }
  return name;
}

int RegisterEdsEntry(EstimationMemory& memory, const std::string& name) {
  // The name is made unique before the push, so the new entry is not compared with itself.
  memory.EdsNames.push_back(UniqueEdsName(memory, name));
  memory.EdsCoefNames.emplace_back();
  memory.EdsValues.emplace_back();
  memory.EdsObsCount.push_back(0);
  return static_cast<int>(memory.EdsNames.size()) - 1;
}

void StoreEdsValues(EstimationMemory& memory, int entry, std::vector<std::string> coefficient_names, TVal values,
                    int observation_count) {
  memory.EdsCoefNames[entry] = std::move(coefficient_names);
  memory.EdsValues[entry] = std::move(values);
  memory.EdsObsCount[entry] = observation_count;
}
