#include "app/output_pane.h"

#include <gtest/gtest.h>

#include <QAbstractTextDocumentLayout>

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
  for (OutputPane* pane : {&appended, &reloaded}) pane->document()->setTextWidth(600);
  EXPECT_EQ(appended.toPlainText(), reloaded.toPlainText());
  EXPECT_EQ(appended.document()->size().height(), reloaded.document()->size().height());
}

}  // namespace
