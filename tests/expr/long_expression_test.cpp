/*
 * Checks that megabyte-long expressions get the right value, both through EvaluateExpression and
 * as a script statement run by TestSession. Repeated builds each text from one repeated piece.
 */
#include <gtest/gtest.h>

#include <string>

#include "expr/evaluator.h"
#include "test_session.h"

namespace {

constexpr std::size_t kMegabyte = 1 << 20;

std::string Repeated(const std::string& piece, std::size_t bytes) {
  std::string text;
  // The last append starts below bytes, so the text stays shorter than bytes + piece.size() and
  // one reservation is enough.
  text.reserve(bytes + piece.size());
  while (text.size() < bytes) text += piece;
  return text;
}

// Texts of a megabyte: evaluated in time linear in their length, without a deep recursion.
TEST(LongExpression, MegabyteTextsEvaluate) {
  TestSession test;
  const std::size_t terms = kMegabyte / 2;
  const std::string nested_groups = std::string(kMegabyte / 2, '(') + "7" + std::string(kMegabyte / 2, ')');
  const std::size_t calls = kMegabyte / 5;
  // "$ABS(" has five bytes, so 5 * calls bytes give calls openings (209715), each closed once
  // around 0-3.
  const std::string nested_calls = Repeated("$ABS(", 5 * calls) + "0-3" + std::string(calls, ')');
  const std::pair<std::string, std::string> cases[] = {
      {"1" + Repeated("+1", 2 * (terms - 1)), std::to_string(terms)},
      {nested_groups, "7"},
      {nested_calls, "3"},
      {Repeated("((", kMegabyte), "Nan"},
  };
  for (const auto& [text, value] : cases)
    EXPECT_EQ(EvaluateExpression(test.session, text, 0), value) << text.substr(0, 20);
}

TEST(LongExpression, MegabyteStatementRunsThroughTheTerminal) {
  TestSession test;
  test.Run("cadd 2\ncompute y = 1" + Repeated("+1", kMegabyte) + "\nprint [[y]]");
  EXPECT_NE(test.Output().find(std::to_string(kMegabyte / 2 + 1) + "<br>"), std::string::npos);
}

}  // namespace
