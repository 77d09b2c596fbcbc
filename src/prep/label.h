#pragma once

struct Session;

// label VAR VALUE "TEXT" ...: adds or replaces value labels of VAR; label VAR /CLEAR removes them
// all; label VAR alone lists them. Nothing changes when a pair does not read.
void LabelCommand(Session& session);
