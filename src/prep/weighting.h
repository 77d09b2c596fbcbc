#pragma once

struct Session;

// Run by the runner before every statement: weighting follows its variable's index and is
// switched off once the variable is gone. Writes no output.
void RefreshWeighting(Session& session);

// Weighting off: state cleared and the indicator showing "off (1)".
void SwitchWeightingOff(Session& session);
