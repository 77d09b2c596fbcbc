/*
 * Wraps a nested MODEL and ESTIMATE run so callers can tell why it produced no estimates, and
 * formats the note they print for it.
 */
#include "analysis/inner_model_run.h"

#include "model/estimate_driver.h"
#include "model/estimate_report.h"
#include "model/model_command.h"
#include "session/output.h"
#include "session/session.h"
#include "session/word_rules.h"

std::string RunInnerModel(Session& session, const std::vector<std::string>& model_words,
                          const std::vector<std::string>& estimate_words) {
  const Tresult earlier = session.Result;
  session.Result.Clear();
  RunModel(session, model_words);
  RunEstimate(session, estimate_words);
  std::string reason = StopReason(session.Results);
  // A clean pair restores the caller's earlier error. A failing pair leaves its own error in place
  // and, when there is no stop message, reports that error's text.
  if (session.Result.LastError == 0)
    session.Result = earlier;
  else if (reason.empty())
    reason = session.Result.LastErrorText;
  return reason;
}

std::string FailedModelNote(const std::string& y, const std::vector<std::string>& predictors,
                            const std::string& reason) {
  return html::Note("Note: The model of " + html::Text(y) + " on " + html::Text(JoinWords(predictors, " ")) +
                    " gave no estimates: " + html::Text(reason));
}
