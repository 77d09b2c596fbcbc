#pragma once

struct Session;

// "xlc stub inputs [/Q:q]": density classes of the complete cases. The inputs are standardised,
// cases compared by Manhattan distance, dense cases chosen as centres and every case given the
// nearest centre within the radius (the q-quantile of the pairwise distances). Writes stub
// (class number, 0 when unassigned) and a dummy stub.k for each class holding at least 5 % of
// the weight.
void XlcCommand(Session& session);
