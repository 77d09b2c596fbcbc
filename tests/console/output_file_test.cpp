/*
 * Tests output SAVE, which writes the session's output document as a standalone HTML page. The
 * page is dark, and /light adds overriding rules after the dark ones. The tests save into a
 * TempDir and read the file back. They check the head's style rules and that the body is the
 * document as it stood before the "output saved to" line. They also check that an existing file is
 * replaced in place, and that each failure leaves a red [OUTPUT] line, an error code and no file.
 */
#include "console/output_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "temp_dir.h"
#include "test_session.h"

namespace fs = std::filesystem;

namespace {

// Reads the file as raw bytes so the page can be compared exactly, line ends included.
std::string ReadFile(const fs::path& path) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

// Returns the names sorted, so a temporary file left over from a save would show up as an extra
// name.
std::vector<std::string> Entries(const fs::path& dir) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(dir)) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

TEST(OutputSave, WritesTheDocumentAsADarkStandalonePage) {
  TempDir dir;
  const std::string name = dir.File("out.html");
  TestSession test;
  test.Run("print <h3>Table</h3><table><tr><td>a</td><td>1,5</td></tr></table>\nnosuchcommand\noutput SAVE " + name);
  EXPECT_EQ(test.session.Result.LastError, 0);
  const std::string saved_line = "output saved to " + name + "<br>";
  ASSERT_TRUE(test.session.OutputHTML.ends_with(saved_line));
  // The "output saved to" line is appended after the write, so the saved page must hold the
  // document without it.
  const std::string document = test.session.OutputHTML.substr(0, test.session.OutputHTML.size() - saved_line.size());

  const std::string page = ReadFile(name);
  EXPECT_TRUE(page.starts_with("<!DOCTYPE html>\n<html>\n<head>\n<meta charset=\"utf-8\">\n")) << page;
  const std::string head = page.substr(0, page.find("</head>"));
  for (const char* rule :
       {"background-color: rgb(47, 47, 47); color: rgb(255, 251, 240);",
        "font-family: 'DejaVu Sans', 'Liberation Sans', sans-serif; font-size: 13pt;",
        "td { padding-right: 12px; white-space: nowrap; }", "pre, tt, code { font-family: 'Courier New'"})
    EXPECT_NE(head.find(rule), std::string::npos) << rule;
  // The body is the document as it stood, banner and all, with the lime cells and the red line.
  EXPECT_TRUE(page.ends_with("</head>\n<body>\n" + document + "\n</body>\n</html>\n")) << page;
  EXPECT_NE(document.find("Version: 10.0.0.70"), std::string::npos);
  EXPECT_NE(document.find("<h3>Table</h3><table><tr><td style=\"color: lime;\">a</td>"), std::string::npos);
  EXPECT_NE(document.find("<font color=\"red\">Unable to process command: nosuchcommand</font>"), std::string::npos);
}

TEST(OutputSave, LightPageOverridesThePaneColoursAndKeepsTheDocument) {
  TempDir dir;
  const std::string dark = dir.File("dark.html"), light = dir.File("light.html");
  TestSession test;
  test.Run("print <table><tr><td>a</td><td>1,5</td></tr></table>\noutput SAVE " + dark + "\noutput SAVE " + light +
           " /light");
  EXPECT_EQ(test.session.Result.LastError, 0);
  const std::string dark_page = ReadFile(dark), light_page = ReadFile(light);
  EXPECT_EQ(dark_page.find("background-color: white"), std::string::npos);
  const std::size_t head_end = light_page.find("</head>");
  // Later rules win: black on white over the pane's dark body, black over the lime cells.
  const std::size_t dark_rule = light_page.find("background-color: rgb(47, 47, 47)");
  const std::size_t white_rule = light_page.find("body { background-color: white; color: black; }");
  ASSERT_NE(white_rule, std::string::npos);
  EXPECT_LT(dark_rule, white_rule);
  EXPECT_LT(white_rule, head_end);
  EXPECT_NE(light_page.find("border: 1px solid #808080;"), std::string::npos);
  EXPECT_NE(light_page.find("color: black !important;"), std::string::npos);
  // The body holds the same document, numbers and all, up to the first saved line.
  const std::size_t body = dark_page.find("<body>\n") + 7;
  const std::string document = dark_page.substr(body, dark_page.find("\n</body>") - body);
  // The light page was saved after the dark one, so its body also holds the first "output saved
  // to" line. The match therefore checks the shared document followed by that line.
  EXPECT_NE(light_page.find("<body>\n" + document + "output saved to "), std::string::npos) << light_page;
}

TEST(OutputSave, ReplacesAFileWholeKeepsItsModeFollowsLinksAndLeavesDevicesInPlace) {
  TempDir dir;
  const fs::path page = dir.Path() / "page.html";
  const fs::path link = dir.Path() / "link.html";
  std::ofstream(page) << "old text that is longer than nothing";
  // An unusual mode is set so the test can see that the save keeps the existing file's
  // permissions.
  fs::permissions(page, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  fs::create_symlink(page, link);

  TestSession test;
  // The save goes through the symlink, which must still be a link afterwards, and the page it
  // points at must be rewritten. Saving to /dev/null must succeed and leave the device a character
  // file.
  test.Run("print new\noutput save " + link.string() + "\noutput SAVE /dev/null");
  EXPECT_EQ(test.session.Result.LastError, 0);
  const std::string text = ReadFile(page);
  EXPECT_NE(text.find("new<br>\n</body>"), std::string::npos) << text;
  EXPECT_EQ(text.find("old text"), std::string::npos);
  EXPECT_TRUE(fs::is_symlink(link));
  EXPECT_EQ(fs::status(page).permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  // No half-written copy is left beside the page.
  EXPECT_EQ(Entries(dir.Path()), (std::vector<std::string>{"link.html", "page.html"}));
  EXPECT_TRUE(fs::is_character_file("/dev/null"));
}

TEST(OutputSave, FailuresSetTheirCodeAndLeaveNothingBehind) {
  TempDir dir;
  std::ofstream(dir.Path() / "plain.txt") << "x";
  // A missing file name sets code 1. Each system failure sets code 3, and its reason text is
  // expected in the message; /dev/full makes the write fail for lack of space.
  const struct {
    std::string statement;
    int code;
    std::string reason;
  } cases[] = {
      {"output SAVE", 1, "no file name"},
      {"output SAVE " + dir.Path().string(), 3, "Is a directory"},
      {"output SAVE " + dir.File("missing/out.html"), 3, "No such file or directory"},
      {"output SAVE " + dir.File("plain.txt/out.html"), 3, "Not a directory"},
      {"output SAVE /dev/full", 3, "No space left on device"},
  };
  for (const auto& c : cases) {
    TestSession test;
    test.Run(c.statement);
    EXPECT_EQ(test.session.Result.LastError, c.code) << c.statement;
    const std::string output = test.Output();
    EXPECT_TRUE(output.starts_with("<font color=\"red\">[OUTPUT] ")) << output;
    EXPECT_NE(output.find(c.reason), std::string::npos) << output;
    EXPECT_EQ(output.find("output saved"), std::string::npos) << output;
  }
  // After all the failures, the only entry in the directory is the file made before them.
  EXPECT_EQ(Entries(dir.Path()), std::vector<std::string>{"plain.txt"});
}

}  // namespace
