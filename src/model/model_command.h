#pragma once

#include <string>
#include <vector>

struct Session;

// "model Y X1 .. Xk": copies the complete cases of Y and the predictors (and of the weighting
// variable while weighting is on) into the model state and writes a summary.
void ModelCommand(Session& session);

// The same for callers that build a model internally (scaling, imputation, correlation models):
// `words` are the statement words, words[0] a command word of the caller's choice that is not
// examined. Args is restored afterwards; messages go to the output unless it is suppressed.
void RunModel(Session& session, const std::vector<std::string>& words);

// The clipboard variant: a ";"-separated text with a header line of names fills the model state
// without touching the data table. The button of the window calls this.
void ModelFromClipboard(Session& session);
