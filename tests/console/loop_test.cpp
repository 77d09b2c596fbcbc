/*
 * Tests the loop command and the {{ }} and [[ ]] substitutions applied to each line. "loop VAR
 * while COND" and "loop init VALUE" start recording the lines that follow. "loop turn EXPR"
 * replays them with VAR replaced while the condition holds. Each test runs script text through a
 * TestSession and checks the output document, the journal, the loop caption on the window and the
 * session's LoopState.
 */
#include "console/loop.h"

#include <gtest/gtest.h>

#include <fstream>

#include "console/substitution.h"
#include "temp_dir.h"
#include "test_session.h"

namespace {

using Words = std::vector<std::string>;

TEST(Loop, WorkedExampleRunsTheBodyThreeTimes) {
  TestSession test;
  // The body runs for k = 1, 2 and 3. The turn to 4 makes $IS(k;<;4) false, so the loop ends with
  // Value 4 and the caption counts three turns, then is hidden.
  test.Run("loop k while $IS(k;<;4)\nloop init 1\nprint k\nloop turn k+1");
  EXPECT_EQ(test.Output(), "1<br>2<br>3<br>");
  EXPECT_EQ(test.window.journal, (Words{"loop k while $IS(k;<;4)", "loop init 1", "print k", "loop turn k+1"}));
  EXPECT_FALSE(test.window.loop_label_visible);
  EXPECT_EQ(test.window.loop_label, "looping: 3");
  EXPECT_FALSE(test.session.LoopState.Active);
  EXPECT_EQ(test.session.LoopState.Value, 4);
}

TEST(Loop, FalseConditionAtTheFirstTurnRunsTheBodyOnce) {
  TestSession test;
  // The condition is checked only at a turn, so the body has already run once with k = 1 before
  // the condition fails.
  test.Run("loop k while $IS(k;>;10)\nloop init 1\nprint k\nloop turn k+1\nprint after");
  EXPECT_EQ(test.Output(), "1<br>after<br>");
  EXPECT_EQ(test.window.journal.size(), 5u);
  EXPECT_FALSE(test.window.loop_label_visible);
}

TEST(Loop, VariableIsReplacedAsPlainTextInEveryWord) {
  TestSession test;
  // With while 0 the body runs once with k = 3. The k in print k and inside [[k*2]] is replaced,
  // and so is the k at the start of kind, giving 3ind.
  test.Run("loop k while 0\nloop init 3\nprint k\nprint [[k*2]]\nprint kind\nloop turn");
  EXPECT_EQ(test.Output(), "3<br>6<br>3ind<br>");
}

TEST(Loop, TurnOutsideAnyLoopChangesNothingVisible) {
  TestSession test;
  test.Run("loop turn\nloop turn 5\nloop init 7\nloop\nloop x y\nprint done");
  EXPECT_EQ(test.Output(), "done<br>");
  EXPECT_FALSE(test.window.loop_label_visible);
  EXPECT_FALSE(test.session.LoopState.Active);
}

TEST(Loop, AnEndlessLoopStoppedByEscStaysStoppedAndHidden) {
  TestSession test;
  // After more than 50 event passes the hook sets StopRequested, as Esc does. The second run
  // checks that a later loop turn does not start the stopped loop again.
  test.window.on_process_events = [&test] {
    if (test.window.events_processed > 50) test.session.StopRequested = true;
  };
  test.Run("loop k while 1\nloop init 1\nprint k\nloop turn k+1");
  test.window.on_process_events = nullptr;
  EXPECT_FALSE(test.session.LoopState.Active);
  EXPECT_FALSE(test.window.loop_label_visible);
  test.Run("loop turn k+1\nprint after");
  EXPECT_FALSE(test.window.loop_label_visible);
  EXPECT_FALSE(test.session.LoopState.Active);
}

TEST(Loop, RecordingGoesOnAcrossRuns) {
  TestSession test;
  // Without a loop turn the recording stays open after the run. The next run's lines join the
  // body, so the turn replays both prints for k = 2.
  test.Run("loop k while $IS(k;<;3)\nloop init 1\nprint a[[k]]");
  EXPECT_EQ(test.Output(), "a1<br>");
  EXPECT_TRUE(test.window.loop_label_visible);
  EXPECT_EQ(test.window.loop_label, "looping:") << "shown with its previous caption";
  test.Run("print b[[k]]\nloop turn k+1");
  EXPECT_EQ(test.Output(), "a1<br>b1<br>a2<br>b2<br>");
  EXPECT_EQ(test.window.journal,
            (Words{"loop k while $IS(k;<;3)", "loop init 1", "print a[[k]]", "print b[[k]]", "loop turn k+1"}));
  EXPECT_FALSE(test.window.loop_label_visible);
}

TEST(Loop, SmallValuesKeepTheLoopGoing) {
  TestSession test;
  // 0,000001 / 10 must reach the condition as a number, not as a text cut at "E-".
  test.Run("loop k while $IS(k;>;0,00000001)\nloop init 0,0001\nprint [[k]]\nloop turn k/10");
  EXPECT_EQ(test.Output(), "0,0001<br>0,00001<br>0,000001<br>0,0000001<br>");
}

TEST(Loop, LongLoopsFinish) {
  TestSession test;
  test.Run("loop i while $IS(i;<;2000)\nloop init 0\ncompute s 1\nloop turn i+1");
  EXPECT_EQ(test.session.LoopState.Turns, 2000);
  EXPECT_EQ(test.Output(), "");
}

TEST(Substitution, BracesAreReplacedOnceWhenTheLineIsRead) {
  TestSession test;
  // Each {{ }} is evaluated once as the line is read. An empty pair gives nothing, while the
  // nested pair and the incomplete expression give Nan.
  test.Run("print {{1+1}} {{ 2 * 3 }}x {{}}y {{2*3}}{{1+1}} {{a{{b}}}} {{1+}}");
  EXPECT_EQ(test.Output(), "2 6x y 62 Nan}} Nan<br>");
}

TEST(Substitution, SmallValuesAreWrittenSoThatExpressionsKeepThem) {
  TestSession test;
  test.Run("print [[(1/3000000)*3]] {{(1/3000000)*3}} [[$ABS(0-1/3000000)+1]]");
  EXPECT_EQ(test.Output(), "0,000000999999999999999 0,000000999999999999999 1,00000033333333<br>");
}

TEST(Substitution, QuotedBlanksSurviveTheBracketStage) {
  TestSession test;
  test.Run("print \"a b\" \"c d\"");
  EXPECT_EQ(test.session.Args, (Words{"print", "\"a b\"", "c d"}));
  EXPECT_EQ(test.Output(), "\"a b\" c d<br>");
  test.Run("print \"my data.csv\"");
  EXPECT_EQ(test.session.Args, (Words{"print", "my data.csv"}));
  test.Run("print [[ 1 + 1 ]] \"[[1 + 2]] x\"");
  EXPECT_EQ(test.session.Args, (Words{"print", "2", "3 x"}));
}

TEST(Substitution, QuotedFileNamesReachTheCommandAsOneWord) {
  TempDir dir;
  const std::string path = dir.File("my data.csv");
  std::ofstream(path) << "a;b\n1;2\n3;4\n";
  TestSession test;
  test.Run("import \"" + path + "\"");
  EXPECT_EQ(test.session.Args, (Words{"import", path}));
  EXPECT_EQ(test.session.Table.ObsCount, 2) << test.Output();
}

TEST(Substitution, BracketWordsAreJoinedAcrossBlanks) {
  TestSession test;
  // Words split between [[ and ]] are joined before evaluation. An empty word elsewhere is kept,
  // an empty [[]] vanishes, and an unclosed [[ stays as text.
  EXPECT_EQ(BracketPass(test.session, {"print", "[[", "1", "+", "1", "]]", "z"}), (Words{"print", "2", "z"}));
  EXPECT_EQ(BracketPass(test.session, {"print", "a", "", "b"}), (Words{"print", "a", "", "b"}));
  EXPECT_EQ(SubstituteBrackets(test.session, "[[]]x[[1"), "x[[1");
}

}  // namespace
