#pragma once

#include <string>

#include "platform/text_file.h"

struct Session;

// import [NAME]: replaces the data table with a CSV file or the text at a web address.
void ImportCommand(Session& session);

// The file part of import, given what reading the file gave: a file that broke off while being
// read keeps the complete lines read before the failure.
void ImportFileText(Session& session, const std::string& name, const TextFileRead& read);
