#pragma once

#include <string>
#include <vector>

#include "workspace/types.h"

// The model as MODEL built it: a copy of the complete cases; empty ModelVarNames means no model.
struct ModelState {
  std::vector<std::string> ModelVarNames;
  int ModelVarCount = 0;
  int ModelObsCount = 0;
  TVal ModelData;  // [variable][case], row 0 = Y
  Txlist ModelWeights;
  std::vector<bool> ModelCaseMask;  // one entry per data-table row at MODEL time
  TTSF ModelYCategories;
  bool ModelWeighted = false;
  Txlist ModelYCodes;
  Txlist ModelYCopy;
};
