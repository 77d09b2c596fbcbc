#pragma once

struct Session;

// "staco s w1 w2 ...": defines statistic s as an expression over other statistics, evaluated
// replication by replication and once on the estimates.
void StacoCommand(Session& session);
