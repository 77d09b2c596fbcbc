#pragma once

struct Session;

// "freq v": the frequency table of v, ascending by value, with absolute and relative
// frequencies and the total; counts are sums of case weights while weighting is on.
void FreqCommand(Session& session);
