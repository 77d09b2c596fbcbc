#pragma once

struct Session;

// scatterplot x y [x1 y1 x2 y2]
void ScatterplotCommand(Session& session);
