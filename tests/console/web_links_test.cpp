/*
 * Runs HOME and UPDATE statements and checks the URLs opened on the desktop. HOME opens the page
 * it names, in any case, and ignores a missing or unknown name without output. UPDATE opens the
 * documentation and requests termination, yet the rest of the run still executes.
 */
#include "console/web_links.h"

#include <gtest/gtest.h>

#include "platform/addresses.h"
#include "test_session.h"

namespace {

using Urls = std::vector<std::string>;

TEST(WebLinks, HomeOpensThePageItNames) {
  const std::pair<std::string, Urls> cases[] = {
      {"home TAVEX", {addresses::kHome}},
      {"home tavex", {addresses::kHome}},
      {"HOME osf", {addresses::kOsf}},
      {"home", {}},
      {"home elsewhere", {}},
  };
  for (const auto& [statement, urls] : cases) {
    TestSession test;
    test.Run(statement);
    EXPECT_EQ(test.desktop.opened_urls, urls) << statement;
    EXPECT_EQ(test.Output(), "") << statement;
    EXPECT_FALSE(test.window.termination_requested);
  }
}

TEST(WebLinks, UpdateOpensTheDocumentationAndEndsAfterTheRun) {
  TestSession test;
  test.Run("update\nprint still here");
  EXPECT_EQ(test.desktop.opened_urls, Urls{addresses::kDocumentation});
  EXPECT_TRUE(test.window.termination_requested);
  EXPECT_EQ(test.Output(), "still here<br>");
}

}  // namespace
