/*
 * Tests what the main window keeps in QSettings between starts: window size, splitter sizes and
 * zoom. It also checks how keys and the wheel change the zoom of the text panes, and which folder
 * and file name each file dialog proposes.
 */
#include <QPlainTextEdit>
#include <QSettings>
#include <QSplitter>
#include <QWheelEvent>

#include "app/batch_mode.h"
#include "app/output_pane.h"
#include "window_fixture.h"

namespace {

TEST_F(WindowTest, LayoutAndZoomComeBackAtTheNextStart) {
  window().resize(1000, 700);
  window().MainSplitter->setSizes({500, 150, 350});
  window().RightSplitter->setSizes({200, 300});
  window().SetZoom(3);
  QCoreApplication::processEvents();
  // The sizes are read back after the events have run, because a splitter may adjust the sizes it
  // was given.
  const QList<int> across = window().MainSplitter->sizes(), down = window().RightSplitter->sizes();
  // Closing stores the layout that the next window restores.
  ASSERT_TRUE(window().close());

  MainWindow next;
  ASSERT_TRUE(next.RestoreLayout());
  next.show();
  QCoreApplication::processEvents();
  EXPECT_EQ(next.size(), QSize(1000, 700));
  EXPECT_EQ(next.MainSplitter->sizes(), across);
  EXPECT_EQ(next.RightSplitter->sizes(), down);
  EXPECT_EQ(next.Zoom(), 3);
  EXPECT_EQ(next.Memo1->font().pixelSize(), 19);
  EXPECT_EQ(next.IpHtmlPanel1->document()->defaultFont().pointSize(), 16);

  // --reset-settings forgets it all: the first start's layout again.
  ASSERT_TRUE(ParseCommandLine({"--reset-settings"}).reset_settings);
  // Only the flag is parsed here; clearing QSettings then gives a window with nothing to restore
  // and a zoom of 0.
  QSettings().clear();
  MainWindow fresh;
  EXPECT_FALSE(fresh.RestoreLayout());
  EXPECT_EQ(fresh.Zoom(), 0);
}

TEST_F(WindowTest, CtrlPlusMinusAndTheWheelZoomTheTextPanes) {
  const int usual = window().Memo1->font().pixelSize();
  const auto key = [&](QWidget* target, Qt::Key which) {
    target->setFocus();
    QTest::keyClick(target, which, Qt::ControlModifier);
  };
  key(window().Memo1, Qt::Key_Plus);
  key(window().Memo2, Qt::Key_Plus);
  EXPECT_EQ(window().Zoom(), 2);
  key(window().IpHtmlPanel1, Qt::Key_Minus);
  EXPECT_EQ(window().Zoom(), 1);
  // Zoom is one value shared by all text panes: up twice from both editors and down once from the
  // output pane leaves 1, one pixel over the usual size.
  EXPECT_EQ(window().Memo1->font().pixelSize(), usual + 1);
  EXPECT_EQ(window().Memo2->font().pixelSize(), usual + 1);

  QWidget* pane = window().IpHtmlPanel1->viewport();
  // An angle delta of 120 is one wheel notch up; with Ctrl held over the output viewport it raises
  // the zoom by one, and the new value is in QSettings at once.
  QWheelEvent up(QPointF(10, 10), pane->mapToGlobal(QPointF(10, 10)), {}, QPoint(0, 120), Qt::NoButton,
                 Qt::ControlModifier, Qt::NoScrollPhase, false);
  QCoreApplication::sendEvent(pane, &up);
  EXPECT_EQ(window().Zoom(), 2);
  EXPECT_EQ(QSettings().value("window/zoom").toInt(), 2);
  key(window().Memo1, Qt::Key_0);
  EXPECT_EQ(window().Zoom(), 0);
  EXPECT_EQ(window().Memo1->font().pixelSize(), usual);
  // Typing is untouched: Ctrl+Plus typed nothing into the terminal.
  EXPECT_EQ(Terminal(), "");
}

TEST_F(WindowTest, DialogsStartInTheLastFolderUsedAndProposeTheirNames) {
  using Dialog = WindowServices::Dialog;
  EXPECT_EQ(services().StartPath(Dialog::SaveJournal), "journal.tvx");
  EXPECT_EQ(services().StartPath(Dialog::OpenCsv), "");
  dialog_answers_ = {std::string("/data/survey/wave1.csv")};
  services().RunFileDialog(Dialog::OpenCsv);
  // Opening a CSV makes its folder the start folder of the other dialogs, each joined with its own
  // default name.
  EXPECT_EQ(services().StartPath(Dialog::SaveJournal), "/data/survey/journal.tvx");
  EXPECT_EQ(services().StartPath(Dialog::SaveOutput), "/data/survey/output.html");
  EXPECT_EQ(services().StartPath(Dialog::OpenTerminal), "/data/survey");
  // A cancelled dialog leaves the folder as it was.
  services().RunFileDialog(Dialog::SaveCsv);
  EXPECT_EQ(services().StartPath(Dialog::OpenTerminal), "/data/survey");
}

}  // namespace
