#pragma once

struct Session;

// "teds" lists the TEDS memory; "teds /DISPLAY t1 ..." shows terms; "teds /CLEAR [t1 ...]" removes
// them; "teds term w1 w2 ..." computes the equation w1w2... and keeps it under term. "teds>" does
// the same and then shows the stored row.
void TedsCommand(Session& session);
