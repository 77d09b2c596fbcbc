/*
 * Tests the main window through the fixture. It covers the state at start, the ways a run begins
 * (Ctrl+Enter from any control, the ImportCSV1 button on a selection, Ctrl+Shift+Enter for the
 * caret's line), and where the journal and terminal views stand after a run. It also covers the
 * guard against a second run, Esc stopping between statements, the Panel1 clipboard import of a
 * model, F1 and the panels, and the seed box that keeps only digits. Timers started with an
 * interval of 0 fire whenever a run lets events through, so their lambdas act in the middle of a
 * run and check session().RunInProgress first. Output() leaves out the banner that OutputHTML
 * begins with.
 */
#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QScrollBar>
#include <QTextBlock>
#include <QTimer>

#include "app/button_panel.h"
#include "app/output_pane.h"
#include "platform/addresses.h"
#include "window_fixture.h"

namespace {

TEST_F(WindowTest, StartsWithBannerSeedAndUpdateLine) {
  EXPECT_EQ(window().windowTitle(), "Tavex");
  // OutputHTML holds the whole document, banner included.
  EXPECT_TRUE(session().OutputHTML.starts_with(Banner()));
  // The offline client fails, so the check's red line follows the banner.
  EXPECT_EQ(Output(), "<font color=\"red\">Error checking for update!</font><br>");
  EXPECT_FALSE(window().Edit1->text().isEmpty());
  EXPECT_EQ(window().Label8->text(), "ready");
  EXPECT_EQ(window().Label10->text(), "off (1)");
  EXPECT_FALSE(window().Label13->isVisible());
  EXPECT_FALSE(window().ProgressBar2->isVisible());
  EXPECT_TRUE(window().IpHtmlPanel1->toPlainText().contains("Version: 10.0.0.70"));
}

TEST_F(WindowTest, CtrlEnterRunsTheWholeTerminalFromAnyControl) {
  // Five controls times two Enter keys make the ten runs counted below.
  QWidget* const targets[] = {window().Memo1, window().Memo2, window().ListBox1, window().IpHtmlPanel1, window().Edit1};
  int run = 0;
  for (QWidget* target : targets) {
    for (Qt::Key key : {Qt::Key_Return, Qt::Key_Enter}) {
      const std::string word = "w" + std::to_string(++run);
      // The comment line is journaled as a line of its own, which makes two journal lines per run.
      Type("print " + word + "\n// note");
      CtrlEnter(target, key);
      // A Ctrl+Enter run empties the terminal.
      EXPECT_EQ(Terminal(), "") << target->objectName().toStdString();
      EXPECT_TRUE(Output().ends_with(word + "<br>")) << target->objectName().toStdString();
      EXPECT_TRUE(Journal().endsWith(QString::fromStdString("print " + word + "\n// note")));
    }
  }
  // Each Ctrl+Enter ran once: ten runs, two journal lines each.
  EXPECT_EQ(services().JournalLines().size(), 20u);
  // Memo2 holds one block for each journal line.
  EXPECT_EQ(window().Memo2->blockCount(), 20);
}

TEST_F(WindowTest, RunButtonRunsAndSelectionRunKeepsTheTerminal) {
  Type("print a\nprint b\nprint c");
  QTextCursor cursor = window().Memo1->textCursor();
  // "print a\n" takes 8 characters, so 8 to 15 selects exactly "print b".
  cursor.setPosition(8);
  cursor.setPosition(15, QTextCursor::KeepAnchor);  // "print b"
  window().Memo1->setTextCursor(cursor);
  // With a selection, the click runs only the selected text and the terminal keeps its text.
  emit window().ImportCSV1->clicked();
  EXPECT_EQ(Terminal(), "print a\nprint b\nprint c");
  EXPECT_EQ(Journal(), "print b");
  // Only b follows the update line, so neither a nor c ran.
  EXPECT_TRUE(Output().ends_with("</font><br>b<br>"));
}

TEST_F(WindowTest, CtrlShiftEnterRunsOnlyTheCaretsLine) {
  const QString script = "print one\nprint two\nprint three";
  Type(script.toStdString());
  QTextCursor cursor = window().Memo1->textCursor();
  // "print one\n" takes 10 characters, so position 12 falls inside "print two".
  cursor.setPosition(12);  // inside "print two"
  window().Memo1->setTextCursor(cursor);
  window().Memo1->setFocus();
  QTest::keyClick(window().Memo1, Qt::Key_Return, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_EQ(Terminal(), script);
  EXPECT_EQ(services().JournalLines(), std::vector<std::string>{"print two"});
  EXPECT_EQ(Output(), "<font color=\"red\">Error checking for update!</font><br>two<br>");
  // The caret stays where it was after running its line.
  EXPECT_EQ(window().Memo1->textCursor().position(), 12);

  // From another control with the keypad's Enter, on the last line.
  cursor.setPosition(script.size());
  window().Memo1->setTextCursor(cursor);
  window().Memo2->setFocus();
  QTest::keyClick(window().Memo2, Qt::Key_Enter, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_EQ(Terminal(), script);
  EXPECT_EQ(services().JournalLines(), (std::vector<std::string>{"print two", "print three"}));

  // An empty line runs nothing (an empty selection would run everything).
  Type("print a\n\nprint b");
  cursor = window().Memo1->textCursor();
  // "print a\n" takes 8 characters, so position 8 is the empty second line.
  cursor.setPosition(8);
  window().Memo1->setTextCursor(cursor);
  const std::string before = session().OutputHTML;
  window().Memo1->setFocus();
  QTest::keyClick(window().Memo1, Qt::Key_Return, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_EQ(session().OutputHTML, before);
  EXPECT_EQ(Terminal(), "print a\n\nprint b");
  EXPECT_EQ(services().JournalLines(), (std::vector<std::string>{"print two", "print three"}));
}

TEST_F(WindowTest, JournalShowsLineBeginningsAndTheLastLineAfterARun) {
  // A fixed size makes the lines of 66 characters wider than the journal.
  window().resize(640, 480);
  QPlainTextEdit* const journal = window().Memo2;
  QScrollBar* const sideways = journal->horizontalScrollBar();
  std::string script;
  // 30 print lines, their letters cycling from a to z, plus the comment make the 31 journal lines
  // checked below.
  for (int k = 0; k < 30; ++k) script += "print " + std::string(60, 'a' + k % 26) + "\n";
  script += "// import survey.csv from a folder with a long name, longer than the journal is wide";
  Type(script);
  CtrlEnter(window().Memo1);
  QCoreApplication::processEvents();
  ASSERT_EQ(services().JournalLines().size(), 31u);
  // The lines are wider than the journal, so the view could have gone sideways.
  ASSERT_GT(sideways->maximum(), sideways->minimum());
  // After the run the journal is scrolled fully left, and the start of its last line is inside the
  // viewport.
  EXPECT_EQ(sideways->value(), sideways->minimum());
  const QTextBlock last = journal->document()->lastBlock();
  const QRect start = journal->cursorRect(QTextCursor(last));
  EXPECT_TRUE(journal->viewport()->rect().contains(start)) << start.x() << "," << start.y();
}

TEST_F(WindowTest, SelectionRunLeavesTheTerminalViewWhereItWas) {
  window().resize(640, 480);
  QPlainTextEdit* const terminal = window().Memo1;
  std::string script;
  // Each line is "print " plus 60 letters, so column 66 is the end of a line.
  for (int k = 0; k < 40; ++k) script += "print " + std::string(60, 'a' + k % 26) + "\n";
  // From (line, column) to (line, column); the caret ends at the second.
  struct Selection {
    int from_line, from_column, to_line, to_column;
  };
  for (const Selection& selection :
       {Selection{20, 0, 23, 0}, Selection{20, 0, 22, 66}, Selection{22, 66, 20, 0}, Selection{20, 3, 20, 10}}) {
    SCOPED_TRACE(std::to_string(selection.from_line) + ":" + std::to_string(selection.from_column) + " to " +
                 std::to_string(selection.to_line) + ":" + std::to_string(selection.to_column));
    Type(script);
    const QTextDocument* document = terminal->document();
    QTextCursor cursor(document->findBlockByNumber(selection.from_line));
    cursor.setPosition(cursor.position() + selection.from_column);
    cursor.setPosition(document->findBlockByNumber(selection.to_line).position() + selection.to_column,
                       QTextCursor::KeepAnchor);
    terminal->setTextCursor(cursor);
    // Lets the view scroll to the caret before its scroll positions are read.
    QCoreApplication::processEvents();
    const int across = terminal->horizontalScrollBar()->value(), down = terminal->verticalScrollBar()->value();
    // The view must already be scrolled down, or an unchanged position would prove nothing.
    ASSERT_GT(down, 0);
    emit window().ImportCSV1->clicked();
    QCoreApplication::processEvents();
    EXPECT_EQ(Terminal().toStdString(), script);
    EXPECT_EQ(terminal->horizontalScrollBar()->value(), across);
    EXPECT_EQ(terminal->verticalScrollBar()->value(), down);
  }
}

TEST_F(WindowTest, ASecondRunCannotStartWhileOneIsInProgress) {
  Type("print one\nprint two");
  int attempts = 0;
  // Fires while the run lets events through, as a key press by an impatient user would.
  QTimer poke;
  QObject::connect(&poke, &QTimer::timeout, [&] {
    // Only attempts made during a run count, so attempts being above zero shows that the guard was
    // tested.
    if (!session().RunInProgress) return;
    ++attempts;
    // Tries both a second Ctrl+Enter and a direct call of Run; the output and journal below still
    // show each statement only once.
    QTest::keyClick(window().Memo1, Qt::Key_Return, Qt::ControlModifier);
    window().Run();
  });
  poke.start(0);
  window().Memo1->setFocus();
  window().Run();
  poke.stop();
  EXPECT_GT(attempts, 0);
  EXPECT_EQ(Output(), "<font color=\"red\">Error checking for update!</font><br>one<br>two<br>");
  EXPECT_EQ(services().JournalLines(), (std::vector<std::string>{"print one", "print two"}));
}

TEST_F(WindowTest, EscStopsARunBeforeItsNextStatement) {
  Type("print one\nprint two\nprint three");
  QTimer esc;
  QObject::connect(&esc, &QTimer::timeout, [&] {
    // Esc is pressed only after "one" is printed and while the run goes on, so the stop must fall
    // before "print two".
    if (session().RunInProgress && session().OutputHTML.ends_with("one<br>"))
      QTest::keyClick(window().Memo1, Qt::Key_Escape);
  });
  esc.start(0);
  CtrlEnter(window().Memo1);
  esc.stop();
  EXPECT_TRUE(Output().ends_with(
      "one<br><font color=\"yellow\">Stopped (Esc): the remaining statements did not run.</font><br>"));
  EXPECT_EQ(services().JournalLines(), std::vector<std::string>{"print one"});
  EXPECT_EQ(Terminal(), "print one\nprint two\nprint three");
  // The stop flag is cleared afterwards, so the next run is not stopped as soon as it starts.
  EXPECT_FALSE(session().StopRequested);
  // The next run is a normal one.
  CtrlEnter(window().Memo1);
  EXPECT_TRUE(Output().ends_with("one<br>two<br>three<br>"));
}

TEST_F(WindowTest, EscStopsAnEndlessLoopAndTheWindowRunsAgain) {
  Type("loop k while 1\nloop init 1\nprint k\nloop turn k+1");
  bool forced = false;
  int fires = 0;
  QTimer esc;
  QObject::connect(&esc, &QTimer::timeout, [&] {
    if (!session().RunInProgress) return;
    // Should the key not work, the loop is ended another way so that the test fails, not hangs.
    if (++fires > 20000) {
      forced = true;
      session().StopRequested = true;
    } else if (session().OutputHTML.find("<br>5<br>") != std::string::npos) {
      // Sent to whichever widget has the focus, since the run may have moved it.
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    }
  });
  esc.start(0);
  CtrlEnter(window().Memo1);
  esc.stop();
  ASSERT_FALSE(forced);
  const std::string note = "<font color=\"yellow\">Stopped (Esc): the remaining statements did not run.</font><br>";
  const std::string output = Output();
  // On failure, only the last 200 characters are printed.
  ASSERT_TRUE(output.ends_with(note)) << output.substr(output.size() > 200 ? output.size() - 200 : 0);
  // The stop falls between statements: the last value printed is whole and the note comes once.
  const std::string printed = output.substr(0, output.size() - note.size());
  EXPECT_TRUE(printed.ends_with("<br>")) << printed;
  // find and rfind agree only when "Stopped" occurs exactly once.
  EXPECT_EQ(output.find("Stopped"), output.rfind("Stopped"));
  // The loop is no longer active and Label13 is hidden, as it is at start.
  EXPECT_FALSE(session().LoopState.Active);
  EXPECT_FALSE(window().Label13->isVisible());
  EXPECT_EQ(Terminal(), "loop k while 1\nloop init 1\nprint k\nloop turn k+1");

  Type("print after");
  CtrlEnter(window().Memo1);
  EXPECT_TRUE(Output().ends_with(note + "after<br>"));
  EXPECT_EQ(services().JournalLines().back(), "print after");
  // A normal run empties the terminal, whereas the stopped run kept it.
  EXPECT_EQ(Terminal(), "");
}

TEST_F(WindowTest, ClipboardPanelReadsTheModelFromTheClipboard) {
  // The rows are separated by semicolons, end in CRLF and mix both decimal signs. The row "3;a"
  // has no number for x.
  QGuiApplication::clipboard()->setText("y;x\r\n1;2,5\r\n2;3.5\r\n3;a\r\n");
  // Pressed during a run it must leave the model of the run alone.
  Type("print one\nprint two");
  QTimer press;
  QObject::connect(&press, &QTimer::timeout, [&] {
    // Clicks made during a run must not set the model: it is still empty when the run ends.
    if (session().RunInProgress) emit window().Panel1->clicked();
  });
  press.start(0);
  CtrlEnter(window().Memo1);
  press.stop();
  EXPECT_TRUE(session().Model.ModelVarNames.empty());

  // After the read the separator is ',' again, so reading the clipboard sets it.
  session().settings.DecimalSeparator = '.';
  const std::size_t before = session().OutputHTML.size();
  emit window().Panel1->clicked();
  const ModelState& model = session().Model;
  EXPECT_EQ(model.ModelVarNames, (std::vector<std::string>{"y", "x"}));
  EXPECT_EQ(model.ModelObsCount, 2);
  // The data holds one vector per variable: y is {1,2} and x is {2.5,3.5}, since "2,5" and "3.5"
  // both read as numbers and the row with "a" is dropped, leaving 2 observations.
  EXPECT_EQ(model.ModelData, (TVal{{1, 2}, {2.5, 3.5}}));
  EXPECT_EQ(session().settings.DecimalSeparator, ',');
  EXPECT_EQ(session().Table.VarCount(), 0);  // the data table is not touched
  const std::string written = session().OutputHTML.substr(before);
  EXPECT_NE(written.find("observations: </td><td style=\"color: lime;\">2</td>"), std::string::npos) << written;
  // y has only the values 1 and 2, below the three that the check asks for.
  EXPECT_TRUE(written.ends_with(
      "The dependent variable has fewer than three values. Therefore, it is not possible to work with it.<br>"))
      << written;
  EXPECT_TRUE(window().IpHtmlPanel1->toPlainText().contains("Y: y"));
}

TEST_F(WindowTest, ClipboardPanelTakesASpreadsheetsCopyAndKeepsTheModelOnTextItCannotRead) {
  // A spreadsheet copy uses tabs and LF; all four rows are read.
  QGuiApplication::clipboard()->setText("y\tx\n1\t2,5\n2\t3.5\n3\t4\n4\t1\n");
  emit window().Panel1->clicked();
  const ModelState& model = session().Model;
  EXPECT_EQ(model.ModelVarNames, (std::vector<std::string>{"y", "x"}));
  EXPECT_EQ(model.ModelObsCount, 4);

  // No row of this text can be read, so the model keeps its earlier variables and count and an
  // error line is written.
  QGuiApplication::clipboard()->setText("just some words");
  const std::size_t before = session().OutputHTML.size();
  emit window().Panel1->clicked();
  EXPECT_EQ(model.ModelVarNames, (std::vector<std::string>{"y", "x"}));
  EXPECT_EQ(model.ModelObsCount, 4);
  EXPECT_EQ(session().OutputHTML.substr(before),
            "<font color=\"red\">[MODEL] empty data! No line below the clipboard's header has a number for each "
            "name in it.</font><br>");
}

TEST_F(WindowTest, F1AndTheF1PanelOpenTheDocumentation) {
  for (QWidget* target : {static_cast<QWidget*>(window().Memo2), static_cast<QWidget*>(window().ListBox1)}) {
    target->setFocus();
    QTest::keyClick(target, Qt::Key_F1);
  }
  emit window().Panel4->clicked();
  // The two F1 presses and the panel click each open the documentation URL: three in all.
  EXPECT_EQ(desktop_.opened_urls, std::vector<std::string>(3, addresses::kDocumentation));
}

TEST_F(WindowTest, PanelCaptionFollowsTheMouse) {
  ButtonPanel* const panel = window().Panel6;
  int clicks = 0;
  QObject::connect(panel, &ButtonPanel::clicked, [&] { ++clicks; });
  EXPECT_EQ(panel->CaptionColor(), ButtonPanel::kRest);
  QTest::mouseMove(panel);
  EXPECT_EQ(panel->CaptionColor(), ButtonPanel::kHover);
  QTest::mousePress(panel, Qt::LeftButton);
  EXPECT_EQ(panel->CaptionColor(), ButtonPanel::kPressed);
  QTest::mouseRelease(panel, Qt::LeftButton);
  EXPECT_EQ(panel->CaptionColor(), ButtonPanel::kHover);
  EXPECT_EQ(clicks, 1);
  // The single click on Panel6 asked for the save-journal dialog.
  EXPECT_EQ(dialogs_shown_, std::vector{WindowServices::Dialog::SaveJournal});
  QTest::mouseMove(window().Memo1);
  EXPECT_EQ(panel->CaptionColor(), ButtonPanel::kRest);
  EXPECT_EQ(ButtonPanel::kRest, QColor(255, 128, 0));
  EXPECT_EQ(ButtonPanel::kHover, QColor(255, 255, 0));
  EXPECT_EQ(ButtonPanel::kPressed, QColor(0, 255, 255));
}

TEST_F(WindowTest, SeedBoxTakesDigitsOnly) {
  window().Edit1->clear();
  window().Edit1->setFocus();
  // Letters, signs, the dot and the space are all dropped: "12a-3.4 5" becomes "12345".
  QTest::keyClicks(window().Edit1, "12a-3.4 5");
  EXPECT_EQ(window().Edit1->text(), "12345");
  Type("$seed 42");
  // A $seed statement writes its value into the seed box.
  CtrlEnter(window().Memo1);
  EXPECT_EQ(window().Edit1->text(), "42");
}

}  // namespace
