#include "console/runner.h"

#include "console/command_guard.h"
#include "console/keyword_table.h"
#include "console/loop.h"
#include "console/substitution.h"
#include "platform/terminal_lines.h"
#include "prep/weighting.h"
#include "session/data_table.h"
#include "session/output.h"
#include "session/session.h"
#include "session/word_rules.h"

namespace {

// A stop ends a loop in progress too, so that its replay runs no further turn.
bool Stopping(Session& session) {
  if (!session.StopRequested) return false;
  StopLoop(session);
  return true;
}

// False when a stop came first and the statement did not run.
bool RunStatement(Session& session) {
  if (Stopping(session)) return false;
  session.Result.Clear();
  RefreshWeighting(session);
  ApplyLoopStages(session);
  session.Args = BracketPass(session, session.Args);
  session.Window.StatementStarted();
  Dispatch(session);
  if (session.Result.LastError != 0) WriteOutput(session, html::ErrorLine(session.Result.LastErrorText));
  session.Window.StatementEnded();
  return true;
}

void WriteStopNote(Session& session) {
  WriteOutput(session, html::Note("Stopped (Esc): the remaining statements did not run."));
}

void EchoToJournal(Session& session, const std::string& line) {
  session.Window.AppendJournalLine(UnprotectBlanks(line));
  session.Window.JournalCaretToEnd();
  session.Window.FocusJournal();
}

}  // namespace

std::vector<std::string> StatementWords(Session& session, const std::string& working_text) {
  const std::string protected_text = ProtectBraceBlanks(ProtectQuotedBlanks(working_text));
  std::vector<std::string> words = RemoveEmptyWords(SplitAtBlanks(TrimControl(protected_text)));
  for (auto& word : words) word = SubstituteBraces(session, word);
  const std::string joined(TrimControl(JoinWords(words, " ")));
  words = SplitAtBlanks(ProtectQuotedBlanks(joined));
  StripLastWordQuotes(words);
  return words;
}

void Dispatch(Session& session) {
  if (session.Args.empty()) return;
  const std::string word = AsciiLower(session.Args[0]);
  if (word.empty()) return;
  const CommandHandler handler = FindCommand(word);
  if (handler == nullptr) {
    WriteOutput(session, html::ErrorLine("Unable to process command: " + html::Text(word)));
    return;
  }
  CallGuarded(session, word, handler);
}

void ExecuteTerminal(Session& session) {
  WindowServices& window = session.Window;
  // Read once: asking the window for line k at every line made a run quadratic in its length.
  for (const std::string& line : SplitTerminalLines(window.TerminalText())) {
    window.ProcessEvents();
    const LineParts parts = SplitComment(line);
    window.StepProgress(WindowServices::Bar::Run);
    window.ProcessEvents();
    if (Stopping(session)) {
      // The terminal keeps its text, so the script can be mended and run again.
      WriteStopNote(session);
      return;
    }

    session.Args = StatementWords(session, parts.working);
    RunStatement(session);
    EchoToJournal(session, line);
    session.LoopState.Ended = false;
    // A turn statement that goes on replays the recorded body from here.
    while (ReplayingLoop(session)) {
      session.LoopState.FromSource = false;
      // A loop on the last line has no next line whose check would report the stop.
      if (!RunStatement(session)) {
        WriteStopNote(session);
        return;
      }
      session.LoopState.Ended = false;
    }
  }
  window.SetTerminalText("");
  window.FocusTerminal();
}

void RequestStop(Session& session) {
  if (!session.RunInProgress || session.StopRequested) return;
  session.StopRequested = true;
  session.Window.SetStatus("stopping... ", WindowServices::Color::Yellow);
}

void RunTerminal(Session& session) {
  WindowServices& window = session.Window;
  const int caret = window.TerminalCaret();
  const bool selection_run = window.TerminalSelectionLength() > 0;
  std::string whole_text;
  if (selection_run) {
    whole_text = window.TerminalText();
    window.SetTerminalText(window.TerminalSelectedText());
  }
  window.SetProgressRange(WindowServices::Bar::Run, 0, window.TerminalLineCount());
  window.SetProgressPosition(WindowServices::Bar::Run, 1);
  window.SetProgressStep(WindowServices::Bar::Run, 1);
  window.ShowProgress(WindowServices::Bar::Run, true);
  window.ProcessEvents();

  session.RunInProgress = true;
  session.StopRequested = false;
  ExecuteTerminal(session);
  if (session.StopRequested) window.SetStatus("ready", WindowServices::Color::Lime);
  session.StopRequested = false;
  session.RunInProgress = false;

  window.ShowProgress(WindowServices::Bar::Run, false);
  if (selection_run) window.SetTerminalText(whole_text);
  window.SetTerminalCaret(caret);
  window.RunEnded();
}
