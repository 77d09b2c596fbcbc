#pragma once

#include <string>

#include "workspace/stat_file_format.h"

struct Session;

// The import of an SPSS, Stata or SAS file: the table is replaced only when the whole file reads.
void ImportStatFile(Session& session, const std::string& name, StatFormat format);
