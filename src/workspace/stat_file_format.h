#pragma once

#include <string_view>

// The statistical file formats that import reads and export writes, by the file's extension
// (letter case ignored): .sav and .zsav, .por (SPSS), .dta (Stata), .sas7bdat and .xpt (SAS).
enum class StatFormat { None, Sav, Zsav, Por, Dta, Sas7bdat, Xpt };

StatFormat StatFormatOf(std::string_view file_name);
