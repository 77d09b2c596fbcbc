#pragma once

#include <limits>
#include <vector>

// The shared value types of the whole program. A missing value is a quiet NaN and every test
// for missing is std::isnan.
using Txlist = std::vector<double>;
// The data table and the model keep it as [variable][observation].
using TVal = std::vector<Txlist>;

struct AbsCounterList {
  double Value = 0.0;
  double Count = 0.0;  // a frequency or a sum of weights
};
using TTSF = std::vector<AbsCounterList>;

inline constexpr double kMissing = std::numeric_limits<double>::quiet_NaN();
