#pragma once

#include <string>

#include "platform/text_file.h"
#include "workspace/csv_io.h"

struct Session;

// import [NAME] [/SEP:C] [/QUOTES] [/TEXT]: replaces the data table with a CSV file, the text
// at a web address, or a statistical file chosen by its extension.
void ImportCommand(Session& session);

struct CsvImportOptions {
  CsvDialect Dialect;
  bool Text = false;  // columns of texts become codes with value labels
};

// The file part of a CSV import, given what reading the file gave: a file that broke off while
// being read keeps the complete lines read before the failure.
void ImportFileText(Session& session, const std::string& name, const TextFileRead& read,
                    const CsvImportOptions& options = {});
