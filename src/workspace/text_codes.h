#pragma once

#include <string>
#include <vector>

#include "session/data_table.h"

// A column of texts as numbers: codes 1 .. k in sorted (byte) order of the distinct texts, the
// texts as their value labels; an empty text is a missing value.
struct CodedTexts {
  Txlist Codes;
  ValueLabels Labels;
};
CodedTexts CodeTexts(const std::vector<std::string>& texts);
