#include "console/command_guard.h"

#include <gtest/gtest.h>

#include <new>
#include <stdexcept>
#include <string>
#include <vector>

#include "test_session.h"

namespace {

// Handlers that fail the way a handler's bug or an exhausted machine would; the keyword table
// is fixed at compile time, so they are called through the guard directly.
void RunsOutOfMemory(Session&) { throw std::bad_alloc(); }
void AsksForTooLongAVector(Session&) { std::vector<double>().reserve(std::vector<double>().max_size() + 1); }
void ThrowsALogicError(Session&) { throw std::out_of_range("index 7 of 3"); }
void ThrowsSomethingElse(Session&) { throw 42; }
void Succeeds(Session& session) { session.OutputHTML += "done"; }

TEST(CommandGuard, UnexpectedFailuresBecomeTheStatementsError) {
  const std::pair<CommandHandler, std::string> cases[] = {
      {RunsOutOfMemory, "[CADD] not enough memory for this command!"},
      {AsksForTooLongAVector, "[CADD] not enough memory for this command!"},
      {ThrowsALogicError, "[CADD] internal error: index 7 of 3"},
      {ThrowsSomethingElse, "[CADD] internal error"},
  };
  for (const auto& [handler, text] : cases) {
    TestSession test;
    CallGuarded(test.session, "cadd", handler);
    EXPECT_EQ(test.session.Result.LastError, 1) << text;
    EXPECT_EQ(test.session.Result.LastErrorText, text);
  }
}

TEST(CommandGuard, LeavesASucceedingHandlerAlone) {
  TestSession test;
  CallGuarded(test.session, "print", Succeeds);
  EXPECT_EQ(test.session.Result.LastError, 0);
  EXPECT_EQ(test.Output(), "done");
}

}  // namespace
