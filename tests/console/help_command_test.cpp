/*
 * Tests how help maps a word to a topic, what it asks the window to show, and how F1 falls back to
 * the shipped reference. Each case builds a fresh TestSession whose window and desktop record the
 * calls.
 */
#include "console/help_command.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "console/web_links.h"
#include "platform/addresses.h"
#include "test_session.h"

namespace {

TEST(HelpCommand, AWordNamesACommandOrAFunction) {
  // Each pair is a typed word and the topic expected. Commands come back lower-case. Functions
  // come back upper-case, with a leading $ added when it is missing and any argument list cut off.
  // Words that name nothing give no topic.
  const std::pair<std::string, std::optional<std::string>> cases[] = {
      {"FREQ", "freq"},         {"$Seed", "$seed"},        {"teds>", "teds>"},     {"help", "help"},
      {"$mean", "$MEAN"},       {"quantile", "$QUANTILE"}, {"$IS(a;<;4)", "$IS"},  {"$OBS()", "$OBS"},
      {"nosuch", std::nullopt}, {"$", std::nullopt},       {"$(x)", std::nullopt}, {"", std::nullopt},
      {"m:x", std::nullopt},
  };
  for (const auto& [word, topic] : cases) EXPECT_EQ(HelpTopic(word), topic) << word;
}

TEST(HelpCommand, AsksTheWindowForTheTopicAndWithoutOneSaysWhereTheReferenceIs) {
  TestSession test;
  test.Run("help\nhelp Estimate\nhelp nosuch");
  // A bare help asks for an empty topic. nosuch never reaches the window; it only produces the red
  // error line.
  EXPECT_EQ(test.window.help_topics, (std::vector<std::string>{"", "estimate"}));
  const std::string note =
      "<font color=\"yellow\">help: the help window opens only in the desktop program; the command reference is "
      "docs/commands.md.</font><br>";
  EXPECT_EQ(test.Output(),
            note + note + "<font color=\"red\">[HELP] no command or function is called nosuch</font><br>");
}

TEST(HelpCommand, F1FallsBackToTheReferenceOnlyWhenThePageCannotBeOpened) {
  // Both outcomes of opening the documentation page are tried, and the page address is requested
  // in each.
  for (const bool page_opens : {true, false}) {
    TestSession test;
    test.desktop.urls_open = page_opens;
    OpenDocumentationOrReference(test.session);
    EXPECT_EQ(test.desktop.opened_urls, std::vector<std::string>{addresses::kDocumentation});
    EXPECT_EQ(test.window.help_topics, page_opens ? std::vector<std::string>{} : std::vector<std::string>{""});
    EXPECT_EQ(test.Output(), page_opens ? ""
                                        : "<font color=\"yellow\">The documentation page could not be opened: the "
                                          "help window shows the reference that ships with Tavex.</font><br>");
  }
}

}  // namespace
