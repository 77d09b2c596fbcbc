#pragma once

struct Session;

// import [NAME]: replaces the data table with a CSV file or the text at a web address.
void ImportCommand(Session& session);
