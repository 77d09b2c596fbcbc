/*
 * Runs the loop statement as record-and-replay over session.LoopState. "loop VAR while COND"
 * starts recording, ApplyLoopStages stores each later statement in Body, and "loop turn" switches
 * to replay and tests the condition. While replaying, ApplyLoopStages hands back the recorded
 * statements one by one through Position and puts the variable's current value into their words.
 */
#include "console/loop.h"

#include <cmath>
#include <string>
#include <vector>

#include "console/substitution.h"
#include "expr/evaluator.h"
#include "session/data_table.h"
#include "session/session.h"
#include "session/word_rules.h"

namespace {

// Joins the words from `first` to the end with no separator, so "x", "+", "1" becomes "x+1"; too
// few words give an empty string.
std::string JoinFrom(const std::vector<std::string>& args, std::size_t first) {
  if (args.size() <= first) return {};
  return JoinWords(std::vector<std::string>(args.begin() + static_cast<long>(first), args.end()), "");
}

// The label's state is kept in LoopState as well as on the window, so later calls can reuse the
// visible flag and the caption.
void SetLabel(Session& session, bool visible, const std::string& caption) {
  session.LoopState.LabelVisible = visible;
  session.LoopState.LabelCaption = caption;
  session.Window.SetLoopLabel(visible, caption);
}

void StartLoop(Session& session) {
  TLO& loop = session.LoopState;
  loop.VarName = session.Args[1];
  // For "loop i while i < 10" the words are loop, i, while, i, <, 10, so the condition is joined
  // from index 3 as "i<10".
  loop.Condition = JoinFrom(session.Args, 3);
  loop.Active = true;
  loop.Recording = true;
  loop.Body.clear();
  loop.FromSource = true;
  loop.Ended = false;
  loop.Turns = 0;
  SetLabel(session, true, loop.LabelCaption);
}

void Turn(Session& session) {
  TLO& loop = session.LoopState;
  loop.Recording = false;
  loop.Position = 0;
  ++loop.Turns;
  SetLabel(session, loop.LabelVisible, "looping: " + std::to_string(loop.Turns));
  session.Window.ProcessEvents();
  // "loop turn i+1" sets the value before the condition is tested, while a plain "loop turn" keeps
  // the value it had.
  if (session.Args.size() > 2) loop.Value = EvaluateLoopExpression(session, JoinFrom(session.Args, 2));
  // Any result other than exactly 1.0, a missing value included, ends the loop.
  if (EvaluateLoopExpression(session, loop.Condition) != 1.0) {
    loop.Active = false;
    loop.Ended = true;
    SetLabel(session, false, loop.LabelCaption);
  }
}

}  // namespace

void StopLoop(Session& session) {
  TLO& loop = session.LoopState;
  if (!loop.Active) return;
  loop.Active = false;
  loop.Recording = false;
  SetLabel(session, false, "looping: " + std::to_string(loop.Turns));
}

void LoopCommand(Session& session) {
  const std::vector<std::string>& args = session.Args;
  TLO& loop = session.LoopState;
  // Each form is tested on its own: a statement that fits two acts as both.
  if (args.size() >= 3 && AsciiLower(args[1]) == "init" && loop.Recording)
    loop.Value = EvaluateLoopExpression(session, JoinFrom(args, 2));
  // Needs at least four words, so the loop has a variable, "while" and some condition.
  if (args.size() >= 4 && AsciiLower(args[2]) == "while") StartLoop(session);
  if (session.Args.size() >= 2 && AsciiLower(session.Args[1]) == "turn") Turn(session);
}

double EvaluateLoopExpression(Session& session, std::string_view text) {
  const TLO& loop = session.LoopState;
  // Every occurrence of VarName, even inside a longer name, is replaced: with VarName "i" and
  // Value 3, "i*2" becomes "3*2".
  const std::string expression =
      ReplaceEvery(ZeroBeforeOpeningMinus(text), loop.VarName, InsertedNumberText(session, loop.Value));
  return ReadValue(session, EvaluateExpression(session, expression, 0));
}

void ApplyLoopStages(Session& session) {
  TLO& loop = session.LoopState;
  // A recorded statement is stored as typed, before substitution, and still runs now. The "loop
  // turn" that closes the body is stored too, so each replay ends in another turn.
  if (loop.Recording) loop.Body.push_back(session.Args);
  if (!loop.Active) return;
  if (!loop.Recording) {
    if (loop.Position < 0 || static_cast<std::size_t>(loop.Position) >= loop.Body.size()) {
      // Only a body changed behind the loop's back gets here; end the loop rather than read past it.
      loop.Active = false;
      SetLabel(session, false, loop.LabelCaption);
      session.Args.clear();
      return;
    }
    // Position was set back to 0 by Turn, so each replay starts at the first recorded statement.
    session.Args = loop.Body[loop.Position];
    ++loop.Position;
  }
  // Substitution matches substrings, so leaving the turn statement alone keeps its word "turn"
  // intact, even for a variable named "u". The empty-name test keeps ReplaceEvery from being given
  // an empty pattern.
  if (session.Args.size() >= 2 && AsciiLower(session.Args[1]) != "turn" && !loop.VarName.empty()) {
    const std::string value = InsertedNumberText(session, loop.Value);
    for (auto& word : session.Args) word = ReplaceEvery(word, loop.VarName, value);
  }
}

bool ReplayingLoop(const Session& session) { return session.LoopState.Active && !session.LoopState.Recording; }
