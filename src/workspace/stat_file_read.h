#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "session/data_table.h"
#include "workspace/stat_file_format.h"

// One variable of a statistical file, as read.
struct StatVariable {
  std::string Name;
  bool IsText = false;
  Txlist Values;                   // numbers; system- and user-defined missing values are NaN
  std::vector<std::string> Texts;  // the values of a text variable; "" for missing
  ValueLabels Labels;              // of a numeric variable
  std::string DateUnit;            // what a date or time number counts, from its display format
};

struct StatFileContents {
  std::vector<StatVariable> Variables;  // every one holds Rows values (or texts)
  int Rows = 0;
  std::string Error;  // why the file could not be read; empty on success
};

// Parses the bytes of a file of the given format.
StatFileContents ReadStatFile(std::string_view bytes, StatFormat format);
