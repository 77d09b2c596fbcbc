#pragma once

struct Session;

// "xmod p d1 d2 ...": every dependent variable on the one predictor p; its effect size and R²P.
void XmodCommand(Session& session);
