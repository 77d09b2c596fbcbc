#pragma once

#include <string>

// While WeightingOn, WeightVarName names an existing variable and WeightVar is its index;
// RefreshWeighting restores this before every statement.
struct WeightingState {
  bool WeightingOn = false;
  int WeightVar = -1;
  std::string WeightVarName;
};
