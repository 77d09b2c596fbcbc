#include "console/variable_list_paste.h"

#include <gtest/gtest.h>

#include "test_session.h"

namespace {

struct PasteCase {
  std::string terminal;
  int caret;
  std::vector<int> selected;
  int clicked;
  std::string result;
  int caret_after;
};

TEST(VariableListPaste, PastesSelectedAndClickedNamesAtTheCaret) {
  const PasteCase cases[] = {
      {"", 0, {}, 1, " b", 2},                      // an empty terminal still gets the leading blank
      {"model y", 7, {}, 2, "model y c", 9},        // after a letter: a blank first
      {"model ", 6, {}, 0, "model a", 7},           // after a blank: none of our own
      {"model ", 6, {0, 2}, 1, "model a b c", 11},  // list order, the clicked one among them
      {"model ", 6, {1}, 1, "model b", 7},          // selected and clicked: once
      {" x", 0, {}, 0, " a x", 2},                  // caret at the start
      {"a b", 2, {}, -1, "a b", 2},                 // nothing taken: nothing typed
  };
  for (const auto& c : cases) {
    TestSession test;
    for (const char* name : {"a", "b", "c"}) test.window.AddVariableListItem(name);
    for (int index : c.selected) test.window.selected[index] = true;
    test.window.terminal = c.terminal;
    test.window.SetTerminalCaret(c.caret);
    PasteVariableNames(test.session, c.clicked);
    EXPECT_EQ(test.window.terminal, c.result) << c.terminal << " / " << c.clicked;
    EXPECT_EQ(test.window.caret, c.caret_after) << c.terminal;
    EXPECT_EQ(test.window.focus, "terminal");
  }
}

TEST(VariableListPaste, ReplacesTheTerminalSelection) {
  TestSession test;
  for (const char* name : {"age", "income"}) test.window.AddVariableListItem(name);
  test.window.terminal = "model y OLD";
  test.window.selection_start = 8;
  test.window.selection_length = 3;
  test.window.caret = 11;
  PasteVariableNames(test.session, 1);
  // The character before the caret is "D", not a blank, so a blank leads.
  EXPECT_EQ(test.window.terminal, "model y  income");
  EXPECT_EQ(test.window.selection_length, 0);
}

TEST(VariableListPaste, ReleaseClearsTheSelection) {
  TestSession test;
  for (const char* name : {"a", "b"}) test.window.AddVariableListItem(name);
  test.window.selected = {true, true};
  ClearVariableSelection(test.session);
  EXPECT_EQ(test.window.selected, (std::vector<bool>{false, false}));
  EXPECT_EQ(test.window.focus, "terminal");
}

}  // namespace
