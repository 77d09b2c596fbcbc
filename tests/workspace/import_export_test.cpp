/*
 * Drives the import and export statements end to end through a headless session. It covers CSV
 * round trips in the default and other dialects, replacing an old file, the file dialogs, failures
 * that must leave the table, the variable list and the decimal separator unchanged, memory and
 * size limits, odd bytes, very long names, and addresses fetched from a loopback server through
 * the real web client. Snapshot turns the table and the variable list into one text, so the state
 * after a failed statement can be compared with the state before it. Result.LastError and
 * Result.LastErrorText carry each statement's numeric code and message.
 */
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>

#include "console/runner.h"
#include "console/startup.h"
#include "loopback_server.h"
#include "platform/curl_http_client.h"
#include "platform/system_memory.h"
#include "platform/text_file.h"
#include "temp_dir.h"
#include "test_session.h"
#include "workspace/csv_io.h"
#include "workspace/import_command.h"

namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();

void WriteFile(const std::string& path, const std::string& text) {
  // Binary mode with truncation writes the bytes exactly as given, NUL and CR included, over
  // whatever the file held before.
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file << text;
}

std::string ReadFile(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  // Reads every byte unchanged, so line ends can be compared exactly.
  return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// The whole table and the variable list as one text, to see that a failure changed nothing.
std::string Snapshot(Session& session) {
  // The table goes through the CSV writer, so missing values become "Nan" and compare equal as
  // text, which NaN values never do as numbers.
  std::string text;
  AppendCsvHeader(text, session.Table);
  for (int row = 0; row < session.Table.ObsCount; ++row) AppendCsvRow(text, session.Table, row);
  text += "obs " + std::to_string(session.Table.ObsCount) + " list";
  for (int k = 0; k < session.Window.VariableListCount(); ++k) text += " " + session.Window.VariableListItem(k);
  return text;
}

// NaN never equals itself, so a missing value is matched by isnan and every other value by exact
// equality.
void ExpectColumn(const Txlist& actual, const Txlist& expected, const std::string& what) {
  ASSERT_EQ(actual.size(), expected.size()) << what;
  for (std::size_t i = 0; i < expected.size(); ++i) {
    if (std::isnan(expected[i]))
      EXPECT_TRUE(std::isnan(actual[i])) << what << " row " << i;
    else
      EXPECT_EQ(actual[i], expected[i]) << what << " row " << i;
  }
}

TEST(ImportExport, RoundTripKeepsNamesValuesMissingAndInfinities) {
  TempDir dir;
  TestSession test;
  Session& s = test.session;
  // The names already have the sanitized form, so the import must not rename them. The large and
  // tiny numbers check that the text form keeps full precision.
  s.Table.VarNames = {"age", "income_[EUR]", "a__b", "Mixed"};
  s.Table.Data = {{1.5, -2, 0, 123456789012345},
                  {kMissing, 1e20, -1.5e-7, 0.1},
                  {kInf, -kInf, kMissing, -0.001},
                  {3, 2, 1, 999999999999999e-20}};
  s.Table.ObsCount = 4;
  const TVal written = s.Table.Data;
  const std::string file = dir.File("round trip.csv");

  // The script sets a point as the decimal separator, yet once it has run the setting is ','
  // again, as the failure cases below also check.
  test.Run("$decsep .\nexport \"" + file + "\"\n");
  EXPECT_EQ(s.settings.DecimalSeparator, ',');
  EXPECT_EQ(s.Result.LastError, 0);
  // The table is emptied, so every name and value seen afterwards comes from the file.
  s.Table = DataTable{};
  test.Run("$decsep .\nimport \"" + file + "\"\n");
  EXPECT_EQ(s.Result.LastError, 0) << s.Result.LastErrorText;
  EXPECT_EQ(s.settings.DecimalSeparator, ',');

  EXPECT_EQ(s.Table.VarNames, (std::vector<std::string>{"age", "income_[EUR]", "a__b", "Mixed"}));
  // The window's variable list is rebuilt to match the imported names.
  EXPECT_EQ(test.window.variable_list, s.Table.VarNames);
  ASSERT_EQ(s.Table.ObsCount, 4);
  for (std::size_t v = 0; v < written.size(); ++v) ExpectColumn(s.Table.Data[v], written[v], s.Table.VarNames[v]);
  EXPECT_EQ(test.Output().find("variable name"), std::string::npos) << "exported names need no renaming";
}

TEST(ImportExport, DialectRoundTripWithOtherSeparatorsAndQuotedNames) {
  TempDir dir;
  // Option names are matched in any case, and "tab" stands for the tab character.
  for (const std::string options : {"/SEP:, /QUOTES", "/sep:tab", "/SEP:| /quotes"}) {
    TestSession test;
    Session& s = test.session;
    s.Table.VarNames = {"a,b", "say_\"hi\"", "c"};
    s.Table.Data = {{1.5, kMissing}, {-2, 1e20}, {0.25, 3}};
    s.Table.ObsCount = 2;
    const TVal written = s.Table.Data;
    const std::string file = dir.File("dialect.csv");
    // Export and import run in one script, one statement per line, against the same file.
    test.Run("export " + file + " " + options + "\nimport " + file + " " + options);
    EXPECT_EQ(s.Result.LastError, 0) << options << ": " << s.Result.LastErrorText;
    // Names are compared only for the quoted dialects; without quotes, ";" and "|" inside a name
    // split it, so only the values are checked there.
    const bool quoted = options.find("uotes") != std::string::npos;
    // Unquoted, the comma in "a,b" separates nothing but ";" and "|" do; quoted, names survive.
    if (quoted) {
      EXPECT_EQ(s.Table.VarNames, (std::vector<std::string>{"a,b", "say_\"hi\"", "c"})) << options;
    }
    ASSERT_EQ(s.Table.ObsCount, 2) << options;
    for (std::size_t v = 0; v < written.size(); ++v) ExpectColumn(s.Table.Data[v], written[v], options);
    // Every field read back was a number, so no "not numbers" note appears.
    EXPECT_EQ(test.Output().find("not numbers"), std::string::npos) << options;
  }
}

TEST(ImportExport, ExportReplacesAnOldFileWholeAndLeavesNothingBeside) {
  TempDir dir;
  TestSession test;
  const std::string file = dir.File("data.csv");
  { std::ofstream(file) << "old;header\n" << std::string(100000, '9') << "\n"; }
  test.session.Table.VarNames = {"x"};
  test.session.Table.Data = {{1, 2}};
  test.session.Table.ObsCount = 2;
  test.Run("export " + file);
  ASSERT_EQ(test.session.Result.LastError, 0) << test.session.Result.LastErrorText;
  // The old, longer content is gone entirely; no tail of it stays after the new text.
  EXPECT_EQ(ReadTextFile(file).text, "x\n1\n2\n");
  // Exactly one entry in the folder shows that no temporary file was left beside the exported one.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()), std::filesystem::directory_iterator{}), 1);
}

TEST(ImportExport, DialogsAskForTheName) {
  TempDir dir;
  TestSession test;
  const std::string file = dir.File("chosen.csv");
  test.session.Table.VarNames = {"x"};
  test.session.Table.Data = {{4, 5}};
  test.session.Table.ObsCount = 2;

  // With no queued answer, the headless dialog is cancelled.
  test.Run("export");  // cancelled: nothing written, nothing reported
  EXPECT_FALSE(std::filesystem::exists(file));
  EXPECT_EQ(test.session.Result.LastError, 0);
  EXPECT_EQ(test.Output(), "<br>") << "only the empty line";

  // Each queued answer is taken by the next dialog that is shown.
  test.window.dialog_answers.push_back(file);
  test.Run("export");
  EXPECT_EQ(ReadFile(file), "x\n4\n5\n");
  test.window.dialog_answers.push_back(file);
  // Import reads the file written just before, so the table again has its two observations.
  test.Run("cadd\nimport");
  EXPECT_EQ(test.session.Table.ObsCount, 2);
  // The cancelled export still showed its save dialog, so three dialogs were shown in all.
  EXPECT_EQ(test.window.dialogs_shown,
            (std::vector<WindowServices::Dialog>{WindowServices::Dialog::SaveCsv, WindowServices::Dialog::SaveCsv,
                                                 WindowServices::Dialog::OpenCsv}));
}

class ImportFailureTest : public testing::Test {
 protected:
  // Each case starts from a two-variable, two-observation table imported from good.csv, and
  // `before` records it for comparison.
  void SetUp() override {
    WriteFile(dir.File("good.csv"), "x;y\n1;2\n3;4\n");
    test.Run("import " + dir.File("good.csv"));
    ASSERT_EQ(test.session.Result.LastError, 0);
    before = Snapshot(test.session);
  }
  TempDir dir;
  TestSession test;
  std::string before;
};

TEST_F(ImportFailureTest, FailuresLeaveTheTableUnchanged) {
  WriteFile(dir.File("empty.csv"), "");
  WriteFile(dir.File("line-ends.csv"), "\n\r\n\r\n");
  WriteFile(dir.File("bom-only.csv"), "\xEF\xBB\xBF");
  std::filesystem::create_directory(dir.File("folder.csv"));
  // A name that even root cannot open for reading: a socket.
  const int listener = socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  const std::string socket_path = dir.File("socket.csv");
  // The path must be shorter than sun_path, so the zeroed structure still ends it with a NUL.
  ASSERT_LT(socket_path.size(), sizeof address.sun_path);
  socket_path.copy(address.sun_path, socket_path.size());
  // bind creates the socket file at the path. Opening that file later fails with "No such device
  // or address".
  ASSERT_EQ(bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  // A pipe nobody writes to must not hang the import.
  ASSERT_EQ(mkfifo(dir.File("pipe.csv").c_str(), 0600), 0);
  struct Case {
    std::string statement;
    int code;
    std::string text;
  };
  // Code 2 means the name leads to no file. Code 3 carries the system's message from opening or
  // reading. Code 4, "import error", means the contents gave no table: an empty file, only line
  // ends, only the mark, or a pipe with no writer.
  const Case cases[] = {
      {"import " + dir.File("nosuch.csv"), 2, "[IMPORT]: File does not exist!"},
      {"import " + dir.File("good.csv/x"), 2, "[IMPORT]: File does not exist!"},
      {"import", 2, "[IMPORT]: File does not exist!"},  // the headless dialog is cancelled
      // Typed with its slashes, an address is cut at "//" into "https:", which is no address.
      {"import https://127.0.0.1/good.csv", 2, "[IMPORT]: File does not exist!"},
      {"import " + dir.File("folder.csv"), 3, "Is a directory"},
      {"import /proc/self/mem", 3, "Input/output error"},  // opens, then the first read fails
      {"import " + socket_path, 3, "No such device or address"},
      {"import " + dir.File("pipe.csv"), 4, "import error"},
      {"import " + dir.File("empty.csv"), 4, "import error"},
      {"import " + dir.File("line-ends.csv"), 4, "import error"},
      {"import " + dir.File("bom-only.csv"), 4, "import error"},
  };
  // The separator is set to a point before each run and expected back at ',', so a failed import
  // restores it too.
  for (const auto& c : cases) {
    test.session.settings.DecimalSeparator = '.';
    test.Run(c.statement);
    EXPECT_EQ(test.session.Result.LastError, c.code) << c.statement;
    EXPECT_EQ(test.session.Result.LastErrorText, c.text) << c.statement;
    EXPECT_EQ(Snapshot(test.session), before) << c.statement;
    EXPECT_EQ(test.session.settings.DecimalSeparator, ',') << c.statement;
  }
  close(listener);
}

TEST_F(ImportFailureTest, WideHeaderOverManyEmptyLinesIsRefusedBeforeAllocating) {
  // Two megabytes of file that would fill more missing values than the machine has memory.
  constexpr std::size_t kWide = 100'000;
  // Each empty line would become 100,000 missing doubles of 8 bytes, about 800 KB. With 16 GiB of
  // memory, 17179869184 / 800000 + 1 gives 21475 lines, already more than memory holds.
  const auto lines = static_cast<std::size_t>(PhysicalMemoryBytes() / (8.0 * kWide)) + 1;
  std::string text;
  for (std::size_t v = 0; v < kWide; ++v) text += (v ? ";v" : "v") + std::to_string(v);
  // The first newline ends the header, and the remaining `lines` newlines are the empty rows.
  text += std::string(lines + 1, '\n');
  WriteFile(dir.File("wide.csv"), text);
  test.Run("import " + dir.File("wide.csv"));
  EXPECT_EQ(test.session.Result.LastError, 1);
  EXPECT_EQ(test.session.Result.LastErrorText, "[IMPORT] not enough memory for this command!");
  EXPECT_EQ(Snapshot(test.session), before);
}

TEST_F(ImportFailureTest, FileLargerThanMemoryIsRefusedUnread) {
  // Sparse, so it takes no disk space; reading it would fill the machine with zero bytes.
  const std::string name = dir.File("huge.csv");
  WriteFile(name, "a;b\n");
  // The file grows to one byte more than physical memory, and the size check refuses it before any
  // byte is read.
  ASSERT_EQ(truncate(name.c_str(), static_cast<off_t>(PhysicalMemoryBytes()) + 1), 0);
  test.Run("import " + name);
  EXPECT_EQ(test.session.Result.LastError, 3);
  EXPECT_EQ(test.session.Result.LastErrorText, "File too large");
  EXPECT_EQ(Snapshot(test.session), before);
}

TEST_F(ImportFailureTest, ReadErrorKeepsTheCompleteLinesReadBeforeIt) {
  Session& s = test.session;
  // Output() drops the banner, so resetting the document to the banner leaves only this import's
  // messages.
  s.OutputHTML = Banner();
  // The read failed after part of the file came in. The header and "1;2" are complete lines, and
  // "3;" has no line end, so it is dropped. The "-" in "b-c" becomes "__".
  ImportFileText(s, "broken.csv", {TextFileRead::Status::Failed, "a;b-c\n1;2\n3;", "Input/output error"});
  EXPECT_EQ(s.Result.LastError, 3);
  EXPECT_EQ(s.Result.LastErrorText, "Input/output error");
  EXPECT_EQ(s.Table.VarNames, (std::vector<std::string>{"a", "b__c"}));
  ASSERT_EQ(s.Table.ObsCount, 1) << "the broken-off line is not taken";
  EXPECT_EQ(s.Table.Data, (TVal{{1}, {2}}));
  EXPECT_EQ(test.window.variable_list, s.Table.VarNames);
  EXPECT_EQ(test.Output(),
            "importing data: broken.csv ...<br>variable name \"b-c\" is changed to \"b__c\"<br>"
            "<table><tr><td style=\"color: lime;\">variables:</td><td style=\"color: lime;\">2</td></tr>"
            "<tr><td style=\"color: lime;\">observations:</td><td style=\"color: lime;\">1</td></tr></table><br>");

  // Not even the header line complete: nothing is taken.
  const std::string table_before = Snapshot(s);
  // With no line end there is no complete line, so the table stays as it was even though the error
  // is still reported.
  ImportFileText(s, "broken.csv", {TextFileRead::Status::Failed, "a;b", "Input/output error"});
  EXPECT_EQ(s.Result.LastError, 3);
  EXPECT_EQ(Snapshot(s), table_before);
}

TEST(ImportBadInput, NulBytesByteOrderMarkAndMegabyteLines) {
  TempDir dir;
  TestSession test;
  Session& s = test.session;

  // The explicit length of 15 keeps the three NUL bytes in the file.
  WriteFile(dir.File("nul.csv"), std::string("a\0b;c\n1;2\0\n\0;4\n", 15));
  test.Run("import " + dir.File("nul.csv"));
  EXPECT_EQ(s.Result.LastError, 0);
  // The NUL is dropped from the name, "2\0" and "\0" read as missing, and the message shows the
  // NUL as a three-byte sequence, not as a NUL.
  EXPECT_EQ(s.Table.VarNames, (std::vector<std::string>{"ab", "c"}));
  ExpectColumn(s.Table.Data[0], {1, kMissing}, "a\\0b");
  ExpectColumn(s.Table.Data[1], {kMissing, 4}, "c");
  EXPECT_NE(test.Output().find("variable name \"a\xEF\xBF\xBD"
                               "b\" is changed to \"ab\""),
            std::string::npos)
      << test.Output();
  EXPECT_EQ(test.Output().find('\0'), std::string::npos) << "no NUL byte reaches the output document";

  // Spreadsheet programs write a byte-order mark; the first name must not carry it.
  WriteFile(dir.File("bom.csv"),
            "\xEF\xBB\xBF"
            "age;b\r\n1;2\r\n");
  // The document is cleared so the search below sees only the second import.
  s.OutputHTML.clear();
  test.Run("import " + dir.File("bom.csv"));
  EXPECT_EQ(s.Table.VarNames, (std::vector<std::string>{"age", "b"}));
  EXPECT_EQ(test.Output().find("variable name"), std::string::npos);

  // A header of about 1.2 MB with 150,000 names, and a data line of 2 MB.
  constexpr int kWide = 150'000;
  std::string header, wide_row, long_row = "7;8";
  for (int v = 0; v < kWide; ++v) {
    header += (v ? ";v" : "v") + std::to_string(v);
    wide_row += (v ? ";" : "") + std::to_string(v % 10);
  }
  while (long_row.size() < 2'000'000) long_row += ";123456789";
  WriteFile(dir.File("wide.csv"), header + "\n" + wide_row + "\n" + long_row + "\n");
  test.Run("import " + dir.File("wide.csv"));
  EXPECT_EQ(s.Result.LastError, 0);
  ASSERT_EQ(s.Table.VarCount(), kWide);
  ASSERT_EQ(s.Table.ObsCount, 2);
  EXPECT_EQ(s.Table.VarNames[kWide - 1], "v" + std::to_string(kWide - 1));
  // v % 10 in the wide row gives 149999 % 10 = 9 for the last column.
  EXPECT_EQ(s.Table.Data[kWide - 1][0], (kWide - 1) % 10);
  EXPECT_EQ(s.Table.Data[0][1], 7);
  EXPECT_EQ(s.Table.Data[1][1], 8);
  EXPECT_EQ(s.Table.Data[kWide - 1][1], 123456789);
}

TEST(ImportBadInput, LongNamesAreShortenedInTheRenamingLine) {
  // A name of a megabyte adds a line of a few hundred bytes to the document, not copies of the
  // name. Characters are counted, not bytes, and none is cut in two.
  auto repeat = [](const std::string& piece, int times) {
    std::string text;
    for (int k = 0; k < times; ++k) text += piece;
    return text;
  };
  const std::string more = "\xE2\x80\xA6";
  struct Case {
    std::string name, shown_read, shown_sanitized;
  };
  // Both shown names are cut at 200 characters plus the `more` marker. "a-b " becomes "a__b_", 5
  // characters, so 40 pieces fill 200. The 300 two-byte pieces are cut after 200 characters and
  // sanitize away to "__x". Exactly 200 "-" are shown whole, while their 400 underscores are cut.
  const Case cases[] = {
      {repeat("a-b ", 250'000), repeat("a-b ", 50) + more, repeat("a__b_", 40) + more},
      {repeat("\xC3\xA9", 300) + "-x", repeat("\xC3\xA9", 200) + more, "__x"},
      {repeat("-", 200), repeat("-", 200), repeat("_", 200) + more},
  };
  TempDir dir;
  for (const auto& c : cases) {
    TestSession test;
    WriteFile(dir.File("long.csv"), c.name + ";b\n1;2\n");
    test.Run("import " + dir.File("long.csv"));
    EXPECT_EQ(test.session.Result.LastError, 0);
    const std::string line = "variable name \"" + c.shown_read + "\" is changed to \"" + c.shown_sanitized + "\"<br>";
    EXPECT_NE(test.Output().find(line), std::string::npos) << test.Output().substr(0, 1000);
    EXPECT_LT(test.Output().size(), 2000u);
    // Only the message is shortened; the stored name is the full sanitized one.
    EXPECT_EQ(test.session.Table.VarNames[0], SanitizeName(c.name)) << "the table keeps the whole name";
  }
}

// A Session that reaches the loopback server through the real web client.
struct WebSession {
  // The members are declared before `session`, so window, http and desktop already exist when the
  // session receives them.
  explicit WebSession(CurlHttpClient::Options options = {}) : http(std::move(options)), session(window, http, desktop) {
    StartSession(session, 1u);
  }
  void Run(const std::string& script) {
    window.SetTerminalText(script);
    RunTerminal(session);
  }
  HeadlessWindowServices window;
  CurlHttpClient http;
  RecordingDesktop desktop;
  Session session;
};

// The address as a user types it: backslashes where the address has slashes.
std::string Typed(const std::string& scheme, int port, const std::string& path) {
  return scheme + ":\\\\127.0.0.1:" + std::to_string(port) + "\\" + path;
}

// The suite provides server_, the plain-HTTP loopback server used by the cases.
class ImportAddressTest : public LoopbackServerSuite {};

TEST_F(ImportAddressTest, StatusRedirectsAndLineEnds) {
  struct Case {
    std::string path;
    int code;
    Txlist a, b;  // the columns after a successful import
  };
  const Case cases[] = {
      {"ok", 0, {1}, {2}},         {"redirect", 0, {1}, {2}},      {"no-final-line-end", 0, {1}, {2}},
      {"crlf", 0, {1, 3}, {2, 4}}, {"lone-cr", 0, {1, 3}, {2, 4}},  // each CR ends a record, as in a file
      {"missing", 4, {}, {}},      // a 404 body is never data, even when it looks like it
      {"header-only", 4, {}, {}},  // one line without line end is too short
  };
  for (const auto& c : cases) {
    WebSession web;
    web.Run("import " + Typed("http", server_->Port(), c.path));
    EXPECT_EQ(web.session.Result.LastError, c.code) << c.path;
    // A failed request on a fresh session leaves it with no variables at all.
    if (c.code != 0) {
      EXPECT_EQ(web.session.Result.LastErrorText, "import error") << c.path;
      EXPECT_EQ(web.session.Table.VarCount(), 0) << c.path;
      continue;
    }
    EXPECT_EQ(web.session.Table.VarNames, (std::vector<std::string>{"a", "b"})) << c.path;
    ExpectColumn(web.session.Table.Data[0], c.a, c.path + " a");
    ExpectColumn(web.session.Table.Data[1], c.b, c.path + " b");
  }
}

TEST_F(ImportAddressTest, MessagesOfARequest) {
  WebSession web;
  web.Run("import " + Typed("HTTP", server_->Port(), "missing"));
  // The typed address, backslashes included, is echoed in the message.
  const std::string name = Typed("HTTP", server_->Port(), "missing");
  EXPECT_EQ(web.session.OutputHTML.substr(Banner().size()),
            "<br>importing data: " + name +
                " ...<br><font color=\"yellow\">web request answered with status 404</font><br>"
                "<font color=\"red\">import error</font><br>");
}

TEST_F(ImportAddressTest, RefusedBodiesAndUntrustedCertificatesLeaveTheTable) {
  TempDir dir;
  // The certificate is self-signed, so the client must refuse the HTTPS server.
  ASSERT_TRUE(MakeSelfSignedCertificate(dir.Path()));
  LoopbackServer https_server(dir.File("cert.pem"), dir.File("key.pem"));

  CurlHttpClient::Options small;
  // A body limit of 1000 bytes still lets the small "ok" table through.
  small.max_body_bytes = 1000;
  WebSession web(small);
  web.Run("import " + Typed("http", server_->Port(), "ok"));
  ASSERT_EQ(web.session.Result.LastError, 0);
  const std::string before = Snapshot(web.session);

  struct Case {
    std::string address;
    std::string note;
  };
  // The limit applies whether or not the response announces its size.
  const Case cases[] = {
      {Typed("http", server_->Port(), "size?n=5000"), "the response is larger than the limit of 1000 bytes"},
      {Typed("http", server_->Port(), "size?n=5000&unannounced=1"),
       "the response is larger than the limit of 1000 bytes"},
      {Typed("https", https_server.Port(), "ok"), "certificate"},
  };
  for (const auto& c : cases) {
    // The document is cleared so the notes found below belong to this request alone.
    web.session.OutputHTML.clear();
    web.Run("import " + c.address);
    EXPECT_EQ(web.session.Result.LastError, 4) << c.address;
    EXPECT_EQ(web.session.Result.LastErrorText, "import error") << c.address;
    EXPECT_EQ(Snapshot(web.session), before) << c.address;
    EXPECT_NE(web.session.OutputHTML.find("<font color=\"yellow\">web request failed: "), std::string::npos);
    EXPECT_NE(web.session.OutputHTML.find(c.note), std::string::npos) << web.session.OutputHTML;
  }
}

}  // namespace
