#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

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

// The yellow hint for a header without ";" that holds commas or tabs: `found` is ',' or '\t'.
std::string SeparatorHint(char found);

// The yellow note naming the variables whose fields did not all read as numbers, with counts.
std::string NotNumbersNote(const std::vector<std::pair<std::string, std::size_t>>& counts);

// The yellow note naming the variables whose texts became codes with value labels.
std::string TextCodesNote(const std::vector<std::string>& names);
