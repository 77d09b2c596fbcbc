#pragma once

struct Session;

// cdrop VARIABLE VALUE: drops the observations where the variable equals the value (a word
// that is no number means missing: then the missing ones are dropped).
void CdropCommand(Session& session);
// vdrop NAMES...: drops the named variables.
void VdropCommand(Session& session);
// cadd [N]: appends N observations of zeros (default 1); a negative N removes the last ones.
void CaddCommand(Session& session);
