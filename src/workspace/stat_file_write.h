#pragma once

#include <optional>
#include <string>
#include <vector>

#include "session/data_table.h"
#include "workspace/stat_file_format.h"

// The names a table's variables get in an SPSS (.sav, .zsav) or Stata (.dta) file: letters,
// digits and "_" only, a letter first, within the format's length, not a reserved word, and
// each one once.
std::vector<std::string> StatFileNames(const std::vector<std::string>& names, StatFormat format);

class ReplacingFileWriter;

// Writes the whole table, value labels included, under `names` in a .sav, .zsav or .dta file.
// Nothing on success, else the reason. Stata keeps labels only of whole numbers and has no
// infinities: those values are written as missing.
std::optional<std::string> WriteStatFile(const DataTable& table, const std::vector<std::string>& names,
                                         StatFormat format, ReplacingFileWriter& file);
