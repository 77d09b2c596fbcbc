#pragma once

#include <string>
#include <string_view>

#include "session/data_table.h"

// The output lines of import and export.

// "importing data: NAME ..." and "exporting data: NAME ..."; names longer than 200 characters are
// shortened with an ellipsis in these lines.
std::string ImportingLine(std::string_view name);
std::string ExportingLine(std::string_view name);

// variable name "READ" is changed to "SANITISED"
std::string RenamingLine(std::string_view read, std::string_view sanitized);

// The table of the variable and observation counts.
std::string TableSummary(const DataTable& table);
