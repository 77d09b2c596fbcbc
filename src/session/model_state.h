#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "session/data_table.h"
#include "session/types.h"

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
  ValueLabels ModelYLabels;  // Y's value labels at MODEL time, for the coding table

  // False for a model read from the clipboard: its cases have no rows in the data table, so
  // ModelCaseMask (left by an earlier MODEL) says nothing about them.
  bool ModelFromTable = true;
  // The data table's Generation when MODEL ran: ModelCaseMask names its rows only while the
  // table still has it.
  std::uint64_t ModelTableGeneration = 0;

  // What ESTIMATE hands to the kernel.
  std::vector<std::array<double, 3>> YCodingTable;  // (code, lowest Y, highest Y)
  int CutCount = 0;                                 // C - 1
  int ReplicationCount = 0;                         // bootstrap replicates + 1
  TVal StackedData;                                 // [K + C][m], see BuildStackedData

  // Worker threads of the bootstrap; 0 = one per core. Results never depend on it.
  int BootstrapThreads = 0;
};
