#pragma once

struct Session;

// "setca convar con num sidvar": stacks num copies of every observation below the table and
// numbers the versions 0 .. num in sidvar. convar must exist and con is read, but neither
// selects anything: all observations are copied.
void SetcaCommand(Session& session);
