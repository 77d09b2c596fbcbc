/*
 * Tests the random generator, the $ setting commands, $digits and reset. It also checks that
 * StartSession puts the settings back to their defaults. Each test drives a TestSession and reads
 * the settings, the seed text on the window or the output document.
 */
#include "console/settings_commands.h"

#include <gtest/gtest.h>

#include "console/startup.h"
#include "platform/text_file.h"
#include "session/random.h"
#include "temp_dir.h"
#include "test_session.h"

namespace {

TEST(Random, FollowsTheGeneratorContract) {
  std::mt19937 reference;
  // Checks the library's mt19937 against a fixed draw, so the session draws below can be compared
  // with a generator built here.
  reference.discard(9999);
  EXPECT_EQ(reference(), 4123659995u);

  TestSession test;
  ApplySeed(test.session, 42);
  EXPECT_EQ(test.window.seed_text, "42");
  std::mt19937 expected(42);
  const std::uint32_t u1 = expected(), u2 = expected(), u3 = expected();
  // A real draw divides a 32-bit output by 2^32, giving a value in [0, 1). An integer draw below n
  // takes the high 32 bits of output times n, so for n = 10 an output of 2^31 gives 5.
  EXPECT_EQ(RealDraw(test.session), u1 / 4294967296.0);
  EXPECT_EQ(IntegerDraw(test.session, 10), static_cast<std::uint32_t>((std::uint64_t(u2) * 10) >> 32));
  // A fresh seed maps the next output the same way onto 0 to 99999999, which keeps every seed
  // below 100000000.
  EXPECT_EQ(FreshSeed(test.session), static_cast<std::uint32_t>((std::uint64_t(u3) * 100000000) >> 32));
}

TEST(Random, StartUpShowsASeedFromTheClockSeededGenerator) {
  TestSession test;
  // The seed shown at startup must equal the first output of a generator seeded with 20261212u,
  // scaled as FreshSeed scales it.
  std::mt19937 clock(20261212u);
  const auto seed = static_cast<std::uint32_t>((std::uint64_t(clock()) * 100000000) >> 32);
  EXPECT_EQ(test.window.seed_text, std::to_string(seed));
}

TEST(SettingsCommands, StartUpRestoresTheNormalFunctionDefaults) {
  TestSession test;
  test.Run("$idfnprec true\n$cdfprec true");
  ASSERT_TRUE(test.session.settings.CdfPrecise);
  StartSession(test.session, 1u);
  EXPECT_FALSE(test.session.settings.IdfnPrecise);
  EXPECT_FALSE(test.session.settings.CdfPrecise);
}

TEST(SettingsCommands, SeedWords) {
  TestSession test;
  test.Run("$seed 42");
  EXPECT_EQ(test.window.seed_text, "42");
  const double first = RealDraw(test.session);
  test.Run("$seed 42");
  EXPECT_EQ(RealDraw(test.session), first) << "the same seed restarts the same sequence";

  // A seed that is not a number makes a fresh one from the generator. A bare $seed keeps the seed
  // already shown.
  test.Run("$seed abc");
  EXPECT_NE(test.window.seed_text, "42");
  EXPECT_LT(std::stoll(test.window.seed_text), 100000000);
  const std::string shown = test.window.seed_text;
  test.Run("$seed");
  EXPECT_EQ(test.window.seed_text, shown);
}

TEST(SettingsCommands, ReplnumBbcNorep) {
  TestSession test;
  Session& s = test.session;
  // $replnum takes a count, 0 included, and falls back to 100 for a missing or non-numeric value.
  const std::tuple<std::string, int> replnum[] = {
      {"$replnum 0", 0}, {"$replnum 250", 250}, {"$replnum x", 100}, {"$replnum 7", 7}, {"$replnum", 100}};
  for (const auto& [statement, value] : replnum) {
    test.Run(statement);
    EXPECT_EQ(s.settings.ReplNum, value) << statement;
  }
  // In these cases a non-zero number, TRUE or a bare $bbc turns it on, while false, 0 and other
  // words such as maybe turn it off.
  const std::tuple<std::string, bool> bbc[] = {{"$bbc false", false}, {"$bbc maybe", false}, {"$bbc 2", true},
                                               {"$bbc 0", false},     {"$bbc TRUE", true},   {"$bbc", true}};
  for (const auto& [statement, value] : bbc) {
    test.Run(statement);
    EXPECT_EQ(s.settings.BbcOn, value) << statement;
  }
  // $norep maybe keeps output suppressed as $norep 1 does, and $norep false lets print write
  // again.
  test.Run("$norep 1\nprint hidden\n$norep maybe\nprint still hidden\n$norep false\nprint shown");
  EXPECT_EQ(test.Output(), "shown<br>");
}

TEST(SettingsCommands, DecsepAndPrint) {
  TestSession test;
  test.Run("$decsep\n$decsep .\n$decsep\nprint <b>bold</b> word\nprint");
  EXPECT_EQ(test.Output(),
            "<br>Decimal separator: ,<br><br>"
            "<br>Set decimal separator: .<br><br>"
            "<br>Decimal separator: .<br><br>"
            "<b>bold</b> word<br>");
  EXPECT_EQ(test.session.settings.DecimalSeparator, '.');
}

TEST(SettingsCommands, StartUpRestoresEveryDefault) {
  TestSession test;
  test.Run("$replnum 7\n$bbc 0\n$decsep .\n$idfnprec 1\n$norep 1");
  StartSession(test.session, 1u);
  const Settings& s = test.session.settings;
  EXPECT_EQ(s.ReplNum, 100);
  EXPECT_TRUE(s.BbcOn);
  EXPECT_EQ(s.DecimalSeparator, ',');
  EXPECT_FALSE(s.IdfnPrecise);
  EXPECT_FALSE(test.session.SuppressOutput);
}

TEST(SettingsCommands, DigitsShortenResultsButNothingThatIsReadBack) {
  TempDir dir;
  // The same statements with every digit and with one: compute, substitutions and export must
  // not see the difference.
  const auto run = [&](const std::string& digits, const std::string& file, TestSession& test) {
    // The same script runs once with 15 digits and once with 1. The table data, the exported file
    // and the {{x}} substitution must match between the two runs, and freq's cell is the rounded
    // value.
    test.Run("cadd 2\ncompute x = 1/3\n" + digits + "\ncompute y = x*3+{{x}}\nprint {{x}}\nexport " + file +
             "\nfreq x");
    EXPECT_EQ(test.session.Result.LastError, 0) << test.session.Result.LastErrorText;
  };
  TestSession full, short_digits;
  run("$digits 15", dir.File("full.csv"), full);
  run("$digits 1", dir.File("short.csv"), short_digits);
  EXPECT_EQ(short_digits.session.settings.DisplayDigits, 1);
  EXPECT_EQ(short_digits.session.Table.Data, full.session.Table.Data);
  const std::string exported = ReadTextFile(dir.File("short.csv")).text;
  EXPECT_EQ(exported, ReadTextFile(dir.File("full.csv")).text);
  EXPECT_TRUE(exported.starts_with("x;y\n0,333333333333333;")) << exported;

  const std::string output = short_digits.Output();
  EXPECT_NE(output.find("Numbers in results: at most 1 significant digits.<br>0,333333333333333<br>"),
            std::string::npos)
      << "substitutions keep every digit: " << output;
  EXPECT_NE(output.find("<td style=\"color: lime;\">0,3</td>"), std::string::npos) << "freq rounds: " << output;
  // The unrounded value appears exactly once, from the substitution, so freq printed no unrounded
  // copy.
  EXPECT_EQ(output.find("0,33333"), output.rfind("0,33333")) << "only the substitution has every digit";

  Session& s = short_digits.session;
  // 16 is out of range and x is not a number. Either one sets the error, and the digits stay at 1.
  short_digits.Run("$digits 16\n$digits x");
  EXPECT_EQ(s.Result.LastErrorText, "[$DIGITS] $digits N: N is 1 to 15");
  EXPECT_EQ(s.settings.DisplayDigits, 1);
  s.OutputHTML.clear();
  short_digits.Run("$digits\n$digits 15");
  EXPECT_EQ(s.OutputHTML,
            "Numbers in results: at most 1 significant digits.<br>"
            "Numbers in results: at most 15 significant digits.<br>");
}

TEST(SettingsCommands, ResetRelaunchesAndStatementsAfterItStillRun) {
  TestSession test;
  // The statement after reset still runs, while the desktop records one relaunch and the window a
  // termination request.
  test.Run("reset now\nprint after");
  EXPECT_EQ(test.desktop.relaunches, 1);
  EXPECT_TRUE(test.window.termination_requested);
  EXPECT_EQ(test.Output(), "after<br>");
}

}  // namespace
