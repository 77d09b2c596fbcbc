/*
 * Tests OutputPane in two ways. Appending HTML fragments one after another must give the same
 * plain text, and at a fixed width the same height, as replacing the document with all of them
 * joined. The context menu's Copy table entry, and CopyTableAt, act only when the given position
 * is inside a table. They put the table on the clipboard both as tab-separated text and as a
 * restyled HTML table.
 */
#include "app/output_pane.h"

#include <gtest/gtest.h>

#include <QAbstractTextDocumentLayout>
#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QMenu>
#include <QMimeData>
#include <memory>

#include "console/startup.h"

namespace {

// Appending fragment by fragment must look like loading the whole document at once.
TEST(OutputPane, AppendingRendersLikeAWholeReload) {
  const std::vector<std::string> fragments = {
      "<h3>Estimates</h3><br>",
      "<table><tr><td style=\"color: lime;\">x</td><td style=\"color: lime;\">1,5</td></tr></table><br>",
      "<font color=\"yellow\">note</font><br>",
      "<br>",
      "<h3>Second heading</h3>text after<br>",
      "<b>R&sup2;<sub>P</sub></b> = 0,3<hr><br>",
  };
  OutputPane appended, reloaded;
  std::string document = Banner();
  appended.ReplaceDocument(document);
  for (const auto& fragment : fragments) {
    appended.AppendFragment(fragment);
    document += fragment;
  }
  reloaded.ReplaceDocument(document);
  // A fixed text width makes the heights depend on the layout, not on the widget size.
  for (OutputPane* pane : {&appended, &reloaded}) pane->document()->setTextWidth(600);
  EXPECT_EQ(appended.toPlainText(), reloaded.toPlainText());
  EXPECT_EQ(appended.document()->size().height(), reloaded.document()->size().height());
}

bool CopyTableEnabled(OutputPane& pane, const QTextCursor& at) {
  // The caller owns the menu it gets back, and the menu is built for the point at the centre of
  // the cursor's rectangle.
  std::unique_ptr<QMenu> menu(pane.BuildContextMenu(pane.cursorRect(at).center()));
  for (QAction* action : menu->actions())
    if (action->text() == "Copy table") return action->isEnabled();
  // A menu without the entry fails the test, and the helper then returns false.
  ADD_FAILURE() << "no Copy table entry";
  return false;
}

TEST(OutputPane, CopyTableGivesTabTextAndLightHtmlOfTheTableUnderTheMouse) {
  OutputPane pane;
  pane.resize(800, 600);
  // Sized and shown so that cursorRect maps text positions to points in the widget.
  pane.show();
  pane.ReplaceDocument("<br>");
  pane.AppendFragment("<h3>Frequencies</h3><br>");
  pane.AppendFragment(
      "<table><tr><td style=\"color: lime;\"><b>exer</b></td><td style=\"color: lime;\"><b> [Abs freq] </b></td>"
      "</tr><tr><td style=\"color: lime;\">1 (none)</td><td style=\"color: lime;\">24</td></tr>"
      "<tr><td style=\"color: lime;\">2 (a &lt;b&gt;)</td><td style=\"color: lime;\">0,4135</td></tr></table><br>");
  pane.AppendFragment("after the table<br>");

  const QTextCursor inside = pane.document()->find("0,4135");
  const QTextCursor outside = pane.document()->find("after the table");
  ASSERT_FALSE(inside.isNull());
  EXPECT_TRUE(CopyTableEnabled(pane, inside));
  EXPECT_FALSE(CopyTableEnabled(pane, outside));
  EXPECT_FALSE(pane.CopyTableAt(outside.position()));

  ASSERT_TRUE(pane.CopyTableAt(inside.position()));
  const QMimeData* data = QGuiApplication::clipboard()->mimeData();
  ASSERT_NE(data, nullptr);
  // The text output trims the spaces around "[Abs freq]" and turns the entities back into "<b>".
  // Cells are joined by tabs and each row ends in a newline.
  EXPECT_EQ(data->text().toStdString(), "exer\t[Abs freq]\n1 (none)\t24\n2 (a <b>)\t0,4135\n");
  const std::string cell =
      "<td style=\"border: 1px solid #808080; padding: 2px 6px; color: black; background-color: white;\">";
  // The HTML drops the lime colour and the bold, gives every cell the same bordered black-on-white
  // style, and escapes "<b>" again.
  EXPECT_EQ(data->html().toStdString(), "<table style=\"border-collapse: collapse;\"><tr>" + cell + "exer</td>" + cell +
                                            "[Abs freq]</td></tr><tr>" + cell + "1 (none)</td>" + cell +
                                            "24</td></tr><tr>" + cell + "2 (a &lt;b&gt;)</td>" + cell +
                                            "0,4135</td></tr></table>");
}

}  // namespace
