#pragma once

#include <string>
#include <vector>

// The option words of ESTIMATE. A word matches an option when its first characters, upper-cased,
// equal the option, so /olsfit counts as /OLS.
struct EstimateOptions {
  bool Ols = false;
  bool Dref = false;
  bool Beta = false;
  bool Residuals = false, Predictions = false, Eds = false;
  std::string ResidualName, PredictionName, EdsName;  // as given; empty = the default
};

// Scans words[1 ..]. For /RES:, /PRED: and /EDS: the name is the rest of the word after the
// colon, trimmed; when that is empty, the trimmed next word unless it begins with "/".
EstimateOptions ReadEstimateOptions(const std::vector<std::string>& words);

bool IsOptionWord(const std::string& word, const std::string& option);
