#pragma once

struct Session;

// "ocats x": ordered categories of x in x.ocat (codes 0, 1, ..). A many-valued x is turned into
// normal scores (x.ord) and cut into five categories; a few-valued x keeps its values as the
// categories. When every category is populated enough, also one dummy x.ocat=k per code and a
// code table.
void OcatsCommand(Session& session);
