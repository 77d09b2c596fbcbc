// Runs every script (.tvx) under the script folders in a headless Session and compares the
// output document after the banner with NAME.expected (a line break after every "<br>" keeps
// the files readable). NAME.journal, where present, pins the journal.
//
// After a deliberate change, rewrite the expected files with
//   TAVEX_UPDATE_EXPECTED=1 ctest -R ScriptTest
// and review the diff before committing it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "test_session.h"

namespace fs = std::filesystem;

namespace {

std::vector<fs::path> FindScripts() {
  std::vector<fs::path> scripts;
  std::stringstream dirs(TAVEX_SCRIPT_DIRS);
  for (std::string dir; std::getline(dirs, dir, '|');) {
    if (!fs::is_directory(dir)) continue;
    for (const auto& entry : fs::recursive_directory_iterator(dir))
      if (entry.is_regular_file() && entry.path().extension() == ".tvx") scripts.push_back(entry.path());
  }
  std::sort(scripts.begin(), scripts.end());
  return scripts;
}

std::string ReadFile(const fs::path& path) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

void WriteFile(const fs::path& path, const std::string& text) {
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file << text;
}

std::string Readable(const std::string& document) {
  std::string out;
  std::size_t start = 0;
  for (std::size_t pos; (pos = document.find("<br>", start)) != std::string::npos; start = pos + 4) {
    out.append(document, start, pos + 4 - start);
    out.push_back('\n');
  }
  out.append(document, start, std::string::npos);
  return out;
}

void Compare(const fs::path& expected_path, const std::string& actual) {
  if (std::getenv("TAVEX_UPDATE_EXPECTED") != nullptr) {
    WriteFile(expected_path, actual);
    return;
  }
  ASSERT_TRUE(fs::exists(expected_path)) << expected_path << " is missing; run with TAVEX_UPDATE_EXPECTED=1";
  EXPECT_EQ(ReadFile(expected_path), actual) << "in " << expected_path;
}

class ScriptTest : public testing::TestWithParam<fs::path> {};

TEST_P(ScriptTest, MatchesExpectedOutput) {
  const fs::path script = GetParam();
  const std::string text = ReadFile(script);
  // Relative file names in a script are relative to its folder.
  fs::current_path(script.parent_path());

  TestSession test;
  test.Run(text);

  fs::path expected = script;
  Compare(expected.replace_extension(".expected"), Readable(test.Output()));
  fs::path journal = script;
  journal.replace_extension(".journal");
  if (fs::exists(journal)) {
    std::string lines;
    for (const auto& line : test.window.journal) lines += line + "\n";
    Compare(journal, lines);
  }
}

std::string TestName(const testing::TestParamInfo<fs::path>& info) {
  std::string name = info.param.parent_path().filename().string() + "_" + info.param.stem().string();
  std::replace_if(
      name.begin(), name.end(), [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); }, '_');
  return name;
}

}  // namespace

INSTANTIATE_TEST_SUITE_P(Scripts, ScriptTest, testing::ValuesIn(FindScripts()), TestName);
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(ScriptTest);
