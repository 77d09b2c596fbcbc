#include <QHeaderView>
#include <QItemSelectionModel>
#include <QTableView>
#include <QTimer>

#include "app/data_table_model.h"
#include "app/data_view_launcher.h"
#include "app/data_view_window.h"
#include "window_fixture.h"

namespace {

class DataViewTest : public WindowTest {
 protected:
  // Runs as Ctrl+Enter does, also while the data view has the focus, then lets the window paint
  // once, which is when the view catches up.
  void RunScript(const std::string& script) {
    Type(script);
    window().Run();
    QCoreApplication::processEvents();
  }
  DataViewWindow* View() { return bench_.DataView().View(); }
  QAbstractItemModel* Model() { return View()->Table()->model(); }
  QString Cell(int row, int column) { return Model()->index(row, column).data().toString(); }
  QString Header(int column) { return Model()->headerData(column, Qt::Horizontal).toString(); }
  void OpenWithShortcut() {
    window().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window()));
    window().Memo1->setFocus();
    QTest::keyClick(window().Memo1, Qt::Key_D, Qt::ControlModifier | Qt::ShiftModifier);
  }
};

TEST_F(DataViewTest, DoubleClickOnAVariableShowsTheTableAtItsColumn) {
  RunScript("cadd 3\ncompute a = 1,5\ncompute m");
  QListWidget* list = window().ListBox1;
  ASSERT_EQ(list->count(), 2);
  EXPECT_EQ(View(), nullptr);
  const QPoint m = list->visualItemRect(list->item(1)).center();
  QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, m);
  // QTest's double click leaves the button held, and every later mouse event of the program would
  // drag; a person's double click ends with the release.
  QTest::mouseRelease(list->viewport(), Qt::LeftButton, {}, m);
  ASSERT_NE(View(), nullptr);
  EXPECT_TRUE(View()->isVisible());
  EXPECT_EQ(Model()->rowCount(), 3);
  EXPECT_EQ(Model()->columnCount(), 2);
  EXPECT_EQ(Header(0), "a");
  EXPECT_EQ(Header(1), "m");
  EXPECT_EQ(Model()->headerData(0, Qt::Vertical).toString(), "1");
  EXPECT_EQ(Cell(0, 0), "1,5");
  EXPECT_EQ(Cell(2, 1), "Nan");  // missing, as the output writes it
  EXPECT_EQ(View()->windowTitle(), "Data: 3 observations, 2 variables");
  EXPECT_TRUE(View()->Table()->selectionModel()->isColumnSelected(1));
  EXPECT_FALSE(Model()->flags(Model()->index(0, 0)) & Qt::ItemIsEditable);
  // The double click only selected "m"; the right button still pastes, the selection included.
  EXPECT_EQ(Terminal(), "");
  QTest::mousePress(list->viewport(), Qt::RightButton, {}, list->visualItemRect(list->item(0)).center());
  QTest::mouseRelease(list->viewport(), Qt::RightButton, {}, list->visualItemRect(list->item(0)).center());
  EXPECT_EQ(Terminal(), " a m");
}

TEST_F(DataViewTest, LabelledValuesShowTheirLabelAndOthersTheirNumber) {
  RunScript("cadd 3\ncompute a = 2-$IS($I();=;1)\nlabel a 1 \"one <1>\"");
  OpenWithShortcut();
  ASSERT_NE(View(), nullptr);
  EXPECT_EQ(Cell(0, 0), "1 (one <1>)");
  EXPECT_EQ(Cell(1, 0), "2");
}

TEST_F(DataViewTest, OpenViewFollowsEveryRunAndAClosedOneCatchesUpWhenReopened) {
  OpenWithShortcut();
  ASSERT_NE(View(), nullptr);
  EXPECT_TRUE(View()->isVisible());
  EXPECT_EQ(Model()->rowCount(), 0);
  EXPECT_EQ(Model()->columnCount(), 0);

  RunScript("cadd 2\ncompute z = 2");
  ASSERT_EQ(Model()->columnCount(), 1);
  EXPECT_EQ(Model()->rowCount(), 2);
  EXPECT_EQ(Header(0), "z");
  EXPECT_EQ(Cell(1, 0), "2");

  RunScript("compute y = z/4\ncadd 1");
  ASSERT_EQ(Model()->rowCount(), 3);
  EXPECT_EQ(Model()->columnCount(), 2);
  EXPECT_EQ(Header(1), "y");
  EXPECT_EQ(Cell(0, 1), "0,5");
  EXPECT_EQ(Cell(2, 0), "0");  // a new observation holds 0
  RunScript("$decsep .");
  EXPECT_EQ(Cell(0, 1), "0.5");

  View()->close();
  RunScript("vdrop z\ncadd -1");
  EXPECT_FALSE(View()->isVisible());
  OpenWithShortcut();
  EXPECT_TRUE(View()->isVisible());
  EXPECT_EQ(Model()->columnCount(), 1);
  EXPECT_EQ(Model()->rowCount(), 2);
  EXPECT_EQ(Header(0), "y");
  EXPECT_EQ(View()->windowTitle(), "Data: 2 observations, 1 variables");
}

TEST_F(DataViewTest, TheViewIsToldOfValuesChangedByReplayedLoopStatements) {
  RunScript("cadd 1\ncompute a = 1");
  bench_.DataView().Show(0);
  // What the view would paint at each refresh.
  std::vector<QString> painted;
  QObject::connect(Model(), &QAbstractItemModel::modelReset, [&] { painted.push_back(Cell(0, 0)); });
  RunScript("loop k while $IS(k;<;3)\nloop init 1\ncompute a = a+1\nloop turn k+1");
  ASSERT_FALSE(painted.empty());
  EXPECT_EQ(painted.back(), "3");
}

TEST_F(DataViewTest, OpenDataAndPlotWindowsDoNotKeepTheProgramGoingOnceTheMainWindowCloses) {
  RunScript("cadd 3\ncompute a = 1\nhistoplot a");
  bench_.DataView().Show();
  // The program's event loop: it ends by itself when the last window that counts has closed,
  // else the time-out ends it with status 1.
  QTimer time_out;
  time_out.setSingleShot(true);
  QObject::connect(&time_out, &QTimer::timeout, [] { QCoreApplication::exit(1); });
  time_out.start(3000);
  QTimer::singleShot(0, &window(), [this] { window().close(); });
  EXPECT_EQ(QApplication::exec(), 0);
}

TEST_F(DataViewTest, CellsBeyondATableThatShrankMidCommandReadEmpty) {
  RunScript("cadd 3\ncompute a = 1");
  bench_.DataView().Show();
  ASSERT_EQ(Model()->rowCount(), 3);
  // A command that lets events through while it shortens the table, before the view is told.
  session().Table.Data[0].resize(1);
  session().Table.VarNames.clear();
  EXPECT_EQ(Cell(0, 0), "1");
  EXPECT_FALSE(Model()->index(2, 0).data().isValid());
  EXPECT_FALSE(Model()->headerData(0, Qt::Horizontal).isValid());
  View()->Table()->viewport()->repaint();
}

}  // namespace
