/*
 * Tests the help window in several ways. A help statement opens the shipped reference at the named
 * entry, with that entry near the top. F1 in the terminal opens the entry for a command word under
 * the caret and the documentation URL for anything else. When the URL cannot be opened, the
 * reference is shown instead and a note is written to the output. The window reads commands.md and
 * methods.md from a list of folders, and its search field steps through the matches and wraps
 * around to the first. SelectedEntry and SelectionNearTheTop read the block under the view's text
 * cursor and where that block stands.
 */
#include "app/help_window.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextBrowser>

#include "app/button_panel.h"
#include "platform/addresses.h"
#include "window_fixture.h"

namespace {

// Every failed open writes this note once, so two failures in a row leave it twice at the end of
// the output.
const std::string kFallbackNote =
    "<font color=\"yellow\">The documentation page could not be opened: the help window shows the reference that "
    "ships with Tavex.</font><br>";

// The text of the block that holds the help window's selection.
QString SelectedEntry(const HelpWindow& help) { return help.View->textCursor().block().text(); }

// The selection stands in the upper part of the view, where the eye looks first.
bool SelectionNearTheTop(const HelpWindow& help) {
  // For a viewport 300 pixels high, the caret's top must be above 100.
  return help.View->cursorRect().top() < help.View->viewport()->height() / 3;
}

// A failed ASSERT returns only from this helper; the calling test goes on and fails at its own
// checks.
void Write(const QString& path, const QByteArray& text) {
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(text);
}

TEST_F(WindowTest, HelpOpensTheShippedReferenceAtTheCommandOrFunctionNamed) {
  const std::pair<std::string, QString> cases[] = {
      {"help freq", "freq: frequency table"},
      {"help $SEED", "$seed N"},
      {"help mean", "$MEAN(x)"},
      {"help $sgn", "$ABS(x), $SGN(x)"},  // a function that does not begin its row
      {"help scale", "scale: sum score of ordinal items"},
      {"help", "Command reference"},
  };
  for (const auto& [statement, entry] : cases) {
    Activate();
    Type(statement);
    CtrlEnter(window().Memo1);
    HelpWindow* help = window().Help();
    ASSERT_NE(help, nullptr);
    EXPECT_TRUE(help->isVisible()) << statement;
    EXPECT_EQ(SelectedEntry(*help), entry) << statement;
    // The caret's top is printed so that a failure shows how far down the entry landed.
    EXPECT_TRUE(SelectionNearTheTop(*help)) << statement << " at " << help->View->cursorRect().top();
  }
  // With a window to show it in, help writes nothing.
  EXPECT_EQ(Output(), "<font color=\"red\">Error checking for update!</font><br>");
}

TEST_F(WindowTest, F1OnACommandWordOpensItsHelpAndElsewhereTheDocumentationPage) {
  Type("print x\ncompute y = $MEAN(x)\nfreq age");
  // The positions count from the start of the terminal. "print x\n" takes 8 characters, so 22
  // falls on the E of MEAN and 26 just before the x. The freq line starts at 29, so 33 is the gap
  // right after freq and 35 falls inside age.
  const struct {
    int position;
    QString entry;  // empty: the documentation page instead
  } carets[] = {
      {2, "print WORDS"},             // inside print
      {22, "$MEAN(x)"},               // on MEAN
      {33, "freq: frequency table"},  // right after freq
      {35, ""},                       // a variable's name
      {26, ""},                       // the x of $MEAN(x)
  };
  for (const auto& caret : carets) {
    // Clears the recorded URLs and hides the help window, so each position's result is judged on
    // its own. Help() can still be null before the first entry is opened.
    desktop_.opened_urls.clear();
    if (window().Help() != nullptr) window().Help()->hide();
    Activate();
    QTextCursor cursor = window().Memo1->textCursor();
    cursor.setPosition(caret.position);
    window().Memo1->setTextCursor(cursor);
    window().Memo1->setFocus();
    QTest::keyClick(window().Memo1, Qt::Key_F1);
    if (caret.entry.isEmpty()) {
      EXPECT_EQ(desktop_.opened_urls, std::vector<std::string>{addresses::kDocumentation}) << caret.position;
      EXPECT_TRUE(window().Help() == nullptr || !window().Help()->isVisible()) << caret.position;
    } else {
      EXPECT_TRUE(desktop_.opened_urls.empty()) << caret.position;
      ASSERT_NE(window().Help(), nullptr);
      EXPECT_TRUE(window().Help()->isVisible()) << caret.position;
      EXPECT_EQ(SelectedEntry(*window().Help()), caret.entry) << caret.position;
    }
  }
}

TEST_F(WindowTest, WhenTheDocumentationPageCannotBeOpenedF1ShowsTheReferenceAndSaysSo) {
  // Makes every URL open fail, which forces the fallback.
  desktop_.urls_open = false;
  window().ListBox1->setFocus();
  QTest::keyClick(window().ListBox1, Qt::Key_F1);
  ASSERT_NE(window().Help(), nullptr);
  EXPECT_TRUE(window().Help()->isVisible());
  // The fallback selects no entry, so the reference is shown from its start.
  EXPECT_EQ(window().Help()->View->verticalScrollBar()->value(), 0);
  EXPECT_TRUE(Output().ends_with("</font><br>" + kFallbackNote));

  window().Help()->hide();
  emit window().Panel4->clicked();
  ASSERT_NE(window().Help(), nullptr);
  EXPECT_TRUE(window().Help()->isVisible());
  // The second fallback writes the note again instead of skipping it.
  EXPECT_TRUE(Output().ends_with(kFallbackNote + kFallbackNote));
  // Both paths tried the documentation URL before they fell back.
  EXPECT_EQ(desktop_.opened_urls, std::vector<std::string>(2, addresses::kDocumentation));
}

// Folders are searched in order for commands.md. methods.md is read only from the folder where the
// reference was found, so the third case ignores the methods file in the later folder. When no
// folder has the reference, the text names the folder that was searched.
TEST(HelpWindow, ShowsTheMethodsAfterTheReferenceWhenThatFileExists) {
  QTemporaryDir empty, reference_only, both;
  Write(reference_only.filePath("commands.md"), "# Command reference\n\n## freq\n\nCounts.\n");
  Write(both.filePath("commands.md"), "# Command reference\n\n## freq\n\nCounts.\n");
  Write(both.filePath("methods.md"), "# Methods\n\nBias-corrected intervals.\n");
  const struct {
    QStringList folders;
    bool reference, methods;
  } cases[] = {
      {{reference_only.path()}, true, false},
      {{empty.path(), both.path()}, true, true},            // the first folder that has the reference
      {{reference_only.path(), both.path()}, true, false},  // methods only beside the reference read
      {{empty.path()}, false, false},
  };
  for (const auto& c : cases) {
    // The text is checked straight after construction, so the files are read when the window is
    // built.
    HelpWindow help(c.folders);
    const QString text = help.View->toPlainText();
    EXPECT_EQ(text.contains("Counts."), c.reference) << c.folders.join(",").toStdString();
    EXPECT_EQ(text.contains("Bias-corrected intervals."), c.methods) << c.folders.join(",").toStdString();
    if (!c.reference) EXPECT_TRUE(text.contains(empty.path())) << text.toStdString();
  }
}

TEST(HelpWindow, SearchFindsTheNextPlaceAndComesRoundToTheStart) {
  QTemporaryDir folder;
  // Two lines match and a third does not, so wrapping can be seen after the second match.
  Write(folder.filePath("commands.md"), "# Reference\n\nweightby one\n\nweightby two\n\nthe end\n");
  HelpWindow help({folder.path()});
  help.show();
  help.Search->setText("weightby");
  // Each Return in the search field moves the selection to the next match after the current one.
  const auto find = [&] {
    QTest::keyClick(help.Search, Qt::Key_Return);
    return SelectedEntry(help);
  };
  EXPECT_EQ(find(), "weightby one");
  EXPECT_EQ(find(), "weightby two");
  // The third search wraps to the first match, and wrapping puts no message in SearchResult.
  EXPECT_EQ(find(), "weightby one");
  EXPECT_TRUE(help.SearchResult->text().isEmpty());
  help.Search->setText("nowhere");
  QTest::keyClick(help.Search, Qt::Key_Return);
  EXPECT_EQ(help.SearchResult->text(), "not found");
}

}  // namespace
