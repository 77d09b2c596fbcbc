/*
 * Tests the main window's controls through QtWindowServices and the fixture. It covers pasting
 * names from the variable list with the right button, the weighting and loop indicators, the
 * status label and progress bars, and UTF-8 byte positions in the terminal. It also covers saving
 * and loading the journal, terminal and output page with their error reports, and checks that no
 * controls overlap at any window size. Dialog answers are taken from dialog_answers_ in order, and
 * a nullopt answer acts as a cancelled dialog.
 */
#include <QAction>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QProgressBar>
#include <QSplitter>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>

#include "app/button_panel.h"
#include "app/output_pane.h"
#include "platform/text_file.h"
#include "session/output.h"
#include "temp_dir.h"
#include "window_fixture.h"
#include "workspace/registry.h"

namespace {

// The text colour of a label as set through its palette.
QColor TextColour(const QWidget* widget) { return widget->palette().color(QPalette::WindowText); }

void AddNames(QtWindowServices& services, std::initializer_list<const char*> names) {
  for (const char* name : names) services.AddVariableListItem(name);
}

void RightButton(QListWidget* list, int row, bool press) {
  // Item views take mouse events on their viewport, here at the centre of the row's rectangle.
  const QPoint where = list->visualItemRect(list->item(row)).center();
  if (press)
    QTest::mousePress(list->viewport(), Qt::RightButton, {}, where);
  else
    QTest::mouseRelease(list->viewport(), Qt::RightButton, {}, where);
}

std::string ReadFile(const std::string& path) { return ReadTextFile(path).text; }

TEST_F(WindowTest, RightClickOnTheVariableListPastesNamesAndReleaseClearsTheSelection) {
  AddNames(services(), {"age", "income", "region"});
  QListWidget* list = window().ListBox1;
  list->item(0)->setSelected(true);
  Type("model y");
  window().Memo1->moveCursor(QTextCursor::End);
  RightButton(list, 2, true);
  // The press pastes the selected name and the clicked one, age and region, with a blank before
  // them because the line did not end in one.
  EXPECT_EQ(Terminal(), "model y age region");
  EXPECT_TRUE(list->item(0)->isSelected());  // the press leaves the list alone
  EXPECT_FALSE(list->item(2)->isSelected());
  RightButton(list, 2, false);
  // The release clears the whole selection, and focus is on the terminal afterwards.
  EXPECT_TRUE(list->selectedItems().isEmpty());
  EXPECT_EQ(QApplication::focusWidget(), window().Memo1);

  // After a typed blank no blank of our own; the caret ends after the names.
  Type("x ");
  window().Memo1->moveCursor(QTextCursor::End);
  RightButton(list, 1, true);
  RightButton(list, 1, false);
  // The inserted bar marks where the caret was left.
  window().Memo1->insertPlainText("|");
  EXPECT_EQ(Terminal(), "x income|");
}

TEST_F(WindowTest, WeightingIndicatorFollowsWeightby) {
  Session& s = session();
  s.Table.ObsCount = 2;
  for (const char* name : {"even", "skewed"}) AddVariable(s, name);
  // Weights 1,1 are equal and 1,3 are not, which the cases below show as a lime or a red detail.
  s.Table.Data[0] = {1.0, 1.0};
  s.Table.Data[1] = {1.0, 3.0};
  const QColor lime(0, 255, 0), red(255, 0, 0), black(0, 0, 0), green(0, 128, 0);
  struct Case {
    std::string statement;
    QString caption, detail;
    QColor caption_colour, detail_colour, box;
  };
  // An unknown name turns weighting off with a red caption and a black box; names match whatever
  // their case, and the detail keeps the spelling that was typed.
  const Case cases[] = {
      {"weightby even", "  ON", "WE=1 (by even)", black, lime, green},
      {"weightby skewed", "  ON", "WE=0,2 (by skewed)", black, red, green},
      {"weightby nosuch", "off (1)", "", red, lime, black},
      {"weightby SKEWED", "  ON", "WE=0,2 (by SKEWED)", black, red, green},
      {"weightby", "off (1)", "", red, lime, black},
  };
  for (const auto& c : cases) {
    Type(c.statement);
    CtrlEnter(window().Memo1);
    EXPECT_EQ(window().Label10->text(), c.caption) << c.statement;
    EXPECT_EQ(TextColour(window().Label10), c.caption_colour) << c.statement;
    EXPECT_EQ(window().Label11->text(), c.detail) << c.statement;
    // An empty detail has no colour to check.
    if (!c.detail.isEmpty()) {
      EXPECT_EQ(TextColour(window().Label11), c.detail_colour) << c.statement;
    }
    EXPECT_EQ(window().Panel3->palette().color(QPalette::Window), c.box) << c.statement;
  }
}

TEST_F(WindowTest, LoopLabelShowsAndHidesRightOfTheWeightingDetail) {
  services().SetWeightingIndicator({true, "WE=1 (by some long name)", WindowServices::Color::Lime});
  services().SetLoopLabel(true, "looping: 3");
  // Processing events lets the layout place the shown label before its geometry is read.
  QCoreApplication::processEvents();
  EXPECT_TRUE(window().Label13->isVisible());
  EXPECT_EQ(window().Label13->text(), "looping: 3");
  const QRect detail = window().Label11->geometry();
  // The loop label stands at least 40 pixels right of the detail's right edge.
  EXPECT_GE(window().Label13->geometry().left(), detail.right() + 40);
  services().SetLoopLabel(false, "looping: 3");
  EXPECT_FALSE(window().Label13->isVisible());
}

TEST_F(WindowTest, StatusLabelAndProgressBars) {
  services().SetStatus("init... ", WindowServices::Color::Yellow);
  services().AppendStatus("EDS... ");
  // AppendStatus adds to the text set by SetStatus without replacing it.
  EXPECT_EQ(window().Label8->text(), "init... EDS... ");
  EXPECT_EQ(TextColour(window().Label8), QColor(255, 255, 0));
  services().SetStatus("ready", WindowServices::Color::Lime);
  EXPECT_EQ(TextColour(window().Label8), QColor(0, 255, 0));

  using Bar = WindowServices::Bar;
  services().SetProgressRange(Bar::Estimation, 0, 3);
  services().SetProgressPosition(Bar::Estimation, 1);
  services().SetProgressStep(Bar::Estimation, 2);
  // Position 1 plus step 2 gives 3; a second step would give 5 but stops at the maximum of 3.
  services().StepProgress(Bar::Estimation);
  EXPECT_EQ(window().ProgressBar1->value(), 3);
  services().StepProgress(Bar::Estimation);  // past the maximum: stays there
  EXPECT_EQ(window().ProgressBar1->value(), 3);
  services().SetProgressRange(Bar::Run, 0, 0);  // an empty terminal: an empty bar, not a busy one
  // With minimum and maximum both 0, a QProgressBar shows a busy indicator; the range kept here
  // has its minimum below its maximum.
  EXPECT_LT(window().ProgressBar2->minimum(), window().ProgressBar2->maximum());
  services().ShowProgress(Bar::Run, true);
  EXPECT_TRUE(window().ProgressBar2->isVisible());
  services().ShowProgress(Bar::Run, false);
  EXPECT_FALSE(window().ProgressBar2->isVisible());
}

TEST_F(WindowTest, TerminalPositionsCountUtf8Bytes) {
  Type("print \xC3\xA4\nprint b\n");
  EXPECT_EQ(services().TerminalLineCount(), 2);
  EXPECT_EQ(services().TerminalLine(0), "print \xC3\xA4");
  QTextCursor cursor = window().Memo1->textCursor();
  // In characters "print ä\n" is 8 long, but in UTF-8 bytes it is 9, since ä takes two bytes; so
  // the selection from character 8 to 15 reads as byte 9 with length 7.
  cursor.setPosition(8);  // after "print ä\n" in characters
  cursor.setPosition(15, QTextCursor::KeepAnchor);
  window().Memo1->setTextCursor(cursor);
  EXPECT_EQ(services().TerminalSelectionStart(), 9);
  EXPECT_EQ(services().TerminalSelectionLength(), 7);
  EXPECT_EQ(services().TerminalSelectedText(), "print b");
  services().ReplaceTerminalSelection("\xC3\xB6");
  EXPECT_EQ(services().TerminalText(), "print \xC3\xA4\n\xC3\xB6\n");
  // The caret sits after the two-byte ö: 9 + 2 = 11.
  EXPECT_EQ(services().TerminalCaret(), 11);
  services().SetTerminalCaret(8);  // just after the "ä"
  // Byte 8 falls just after ä, which is character 7.
  EXPECT_EQ(window().Memo1->textCursor().position(), 7);
  services().SetTerminalLine(1, "print c");
  EXPECT_EQ(Terminal(), "print \xC3\xA4\nprint c\n");
  Type("");
  // An empty terminal counts no lines, not one empty line.
  EXPECT_EQ(services().TerminalLineCount(), 0);
}

TEST_F(WindowTest, SaveWritesTheJournalAndLoadFillsTheTerminal) {
  const TempDir dir;
  const auto journal_file = dir.File("journal.tvx");
  const auto script_file = dir.File("script.tvx");
  Type("print a // first\n\nprint b");
  CtrlEnter(window().Memo1);

  dialog_answers_ = {std::nullopt, journal_file};
  emit window().Panel6->clicked();  // cancelled: nothing written
  EXPECT_FALSE(std::filesystem::exists(journal_file));
  emit window().Panel6->clicked();
  // The journal keeps the comment and the blank line and ends with a newline.
  EXPECT_EQ(ReadFile(journal_file), "print a // first\n\nprint b\n");

  // The script mixes CRLF and lone CR line ends and has no final newline; loading turns both kinds
  // of line end into LF.
  std::ofstream(script_file, std::ios::binary) << "print x\r\nprint y\rprint z";
  Type("old text");
  dialog_answers_ = {std::nullopt, script_file, dir.File("missing")};
  emit window().Panel5->clicked();
  EXPECT_EQ(Terminal(), "old text");
  emit window().Panel5->clicked();
  EXPECT_EQ(Terminal(), "print x\nprint y\nprint z");
  emit window().Panel5->clicked();  // a file that does not exist: nothing happens
  EXPECT_EQ(Terminal(), "print x\nprint y\nprint z");
  // Five dialogs were shown: two for saving and three for loading.
  EXPECT_EQ(dialogs_shown_.size(), 5u);
  EXPECT_EQ(dialogs_shown_.back(), WindowServices::Dialog::OpenTerminal);

  // A saved journal is a script: loaded and run, it repeats the work.
  dialog_answers_ = {journal_file};
  emit window().Panel5->clicked();
  CtrlEnter(window().Memo1);
  // The first run printed a and b; running the loaded journal prints them again.
  EXPECT_TRUE(Output().ends_with("a<br>b<br>a<br>b<br>"));
}

TEST_F(WindowTest, SaveAndLoadFailuresOutsideARunAreReportedAtOnce) {
  const TempDir dir;
  const struct {
    ButtonPanel* button;
    std::string file, reason;
  } cases[] = {
      {window().Panel6, dir.File("journal.tvx"), ""},  // saved: nothing to say
      {window().Panel6, dir.File("no-such-folder/journal.tvx"), "No such file or directory"},
      {window().Panel5, dir.Path().string(), "Is a directory"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    // The run's own failure was reported when it happened and is not repeated by the button.
    Type("print a\nimport " + dir.File("none.csv"));
    CtrlEnter(window().Memo1);
    // The output is taken after the failing import, so any difference comes only from the button.
    const std::string before = Output();
    dialog_answers_ = {c.file};
    emit c.button->clicked();
    // A failure adds one error line naming the file and the reason, and the button leaves
    // Result.LastError at 0.
    EXPECT_EQ(Output(), c.reason.empty() ? before : before + html::ErrorLine(c.file + ": " + c.reason) + "<br>");
    EXPECT_EQ(session().Result.LastError, 0);
  }
}

TEST_F(WindowTest, SaveOutputEntryOfThePaneWritesThePage) {
  const TempDir dir;
  const auto page_file = dir.File("output.html");
  Type("print <b>kept</b>");
  CtrlEnter(window().Memo1);
  OutputPane* pane = window().IpHtmlPanel1;
  // The returned menu is owned and deleted by this test.
  std::unique_ptr<QMenu> menu(pane->BuildContextMenu(QPoint(5, 5)));
  EXPECT_TRUE(menu->actions().contains(pane->SaveAction()));
  EXPECT_EQ(pane->SaveAction()->text(), QString::fromUtf8("Save output\u2026"));

  // The page is compared with the output as it was before saving, because a successful save adds
  // its own line to the output.
  const std::string document = session().OutputHTML;
  // The answers in order are a cancel, the page file, and then a directory that makes the third
  // save fail.
  dialog_answers_ = {std::nullopt, page_file, dir.Path().string()};
  pane->SaveAction()->trigger();  // cancelled: nothing written, nothing said
  EXPECT_FALSE(std::filesystem::exists(page_file));
  EXPECT_EQ(session().OutputHTML, document);

  pane->SaveAction()->trigger();
  const std::string page = ReadFile(page_file);
  EXPECT_TRUE(page.starts_with("<!DOCTYPE html>")) << page;
  EXPECT_TRUE(page.ends_with("<body>\n" + document + "\n</body>\n</html>\n")) << page;
  EXPECT_TRUE(Output().ends_with("output saved to " + page_file + "<br>"));
  EXPECT_TRUE(pane->toPlainText().contains("output saved to " + QString::fromStdString(page_file)));

  // No run is in progress to report a failure, so its red line is written at once.
  pane->SaveAction()->trigger();
  EXPECT_TRUE(Output().ends_with("<font color=\"red\">[OUTPUT] cannot save \"" + dir.Path().string() +
                                 "\": Is a directory</font><br>"))
      << Output();
  // Each of the three triggers opened the save-output dialog, the cancelled one too.
  EXPECT_EQ(dialogs_shown_, std::vector<WindowServices::Dialog>(3, WindowServices::Dialog::SaveOutput));
}

TEST_F(WindowTest, NothingOverlapsAtAnySize) {
  MainWindow& w = window();
  const std::vector<QWidget*> controls = {
      w.Panel1, w.Panel4, w.Label3,  w.Edit1,        w.Label4,  w.Label8,   w.ProgressBar1,
      w.Label9, w.Panel3, w.Label11, w.IpHtmlPanel1, w.Label5,  w.ListBox1, w.ImportCSV1,
      w.Label6, w.Panel5, w.Memo1,   w.ProgressBar2, w.Label12, w.Panel6,   w.Memo2};
  for (const QSize size : {QSize(320, 240), QSize(800, 600), QSize(1280, 662), QSize(1920, 1080)}) {
    w.resize(size);
    QCoreApplication::processEvents();
    std::vector<QRect> rects;
    // Controls sit inside panels and splitters, so their origins are mapped into the window's
    // coordinates before comparing.
    for (QWidget* control : controls) rects.emplace_back(control->mapTo(&w, QPoint(0, 0)), control->size());
    const QRect client = w.rect();
    for (std::size_t i = 0; i < rects.size(); ++i) {
      const std::string name = controls[i]->objectName().toStdString();
      // At each size, from 320x240 up, every control must lie inside the client area and overlap
      // none that follows it in the list.
      EXPECT_TRUE(client.contains(rects[i])) << name << " outside at " << size.width() << "x" << size.height();
      for (std::size_t j = i + 1; j < rects.size(); ++j)
        EXPECT_FALSE(rects[i].intersects(rects[j])) << name << " overlaps " << controls[j]->objectName().toStdString()
                                                    << " at " << size.width() << "x" << size.height();
    }
  }
}

}  // namespace
