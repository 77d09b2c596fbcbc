#pragma once

#include <string_view>

struct Session;

// The registry operations on the data table; every Part looks variables up and creates them
// through these.
int FindVariable(const Session& session, std::string_view name);
// Appends a column of 0.0 under the sanitised name and lists it; returns its index.
int AddVariable(Session& session, std::string_view name);
// Finds the variable by its name or by its sanitised name, else creates it; optionally fills the
// column with missing values.
int GetOrCreateVariable(Session& session, std::string_view name, bool fill_missing);

// Refills the variable list from the table's names, in order.
void RefreshVariableList(Session& session);

// The same three on the statistics table; AddStatistic does not touch the variable list.
int FindStatistic(const Session& session, std::string_view name);
int AddStatistic(Session& session, std::string_view name);
int GetOrCreateStatistic(Session& session, std::string_view name, bool fill_missing);
