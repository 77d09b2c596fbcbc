#include "console/keyword_table.h"

#include <gtest/gtest.h>

#include "test_session.h"

namespace {

// What colours a command word must agree with what the dispatcher runs, letter case included.
TEST(KeywordTable, KnownCommandAgreesWithTheDispatcher) {
  const char* const words[] = {"print", "PRINT", "Print", "$SeEd", "prin", "printx", "frobnicate", "/beta"};
  for (const char* word : words) {
    TestSession test;
    test.Run(std::string(word) + " 1");
    const bool dispatched = test.Output().find("Unable to process command") == std::string::npos;
    EXPECT_EQ(IsKnownCommand(word), dispatched) << word;
  }
  EXPECT_FALSE(IsKnownCommand(""));
}

}  // namespace
