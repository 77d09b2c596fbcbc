#pragma once

#include <string>
#include <vector>

struct Session;

// Runs one inner MODEL and ESTIMATE pair with these statement words and returns why it left no
// estimates: the message ESTIMATE stopped with, else the error the pair set; empty when it gave
// estimates. The result record is cleared for the pair, so that its own error can be told from an
// earlier one; the earlier error is put back unless the pair set one.
std::string RunInnerModel(Session& session, const std::vector<std::string>& model_words,
                          const std::vector<std::string>& estimate_words);

// The yellow note for an inner model of y on the predictors that left no estimates.
std::string FailedModelNote(const std::string& y, const std::vector<std::string>& predictors,
                            const std::string& reason);
