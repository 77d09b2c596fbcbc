#pragma once

#include <string>
#include <vector>

struct Session;

// Removes every variable that FindVariable finds for one of `names` (trimmed, any letter case,
// the first of equal names); names that match nothing are ignored. Refills the variable list.
void DropVariables(Session& session, const std::vector<std::string>& names);

// Appends n observations holding 0.0 in every variable, or removes the last -n. Removing more
// observations than there are leaves every variable empty (ObsCount 0), never a negative count.
// Either every column is resized or none is.
void AddObservations(Session& session, long long n);
