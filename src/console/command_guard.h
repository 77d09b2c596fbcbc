#pragma once

#include <string_view>

#include "console/keyword_table.h"

struct Session;

// Calls `handler` for the command `word` (lower case). Nothing it throws gets past: running out
// of memory and every other unexpected failure become the statement's error.
void CallGuarded(Session& session, std::string_view word, CommandHandler handler);
