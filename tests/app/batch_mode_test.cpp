#include "app/batch_mode.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>

#include "temp_dir.h"

namespace {

std::string ReadFile(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

void WriteFile(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

// A file size limit for the whole process, as a quota or `ulimit -f` sets it: a write beyond it
// fails with "File too large" (the signal that would end the process is ignored meanwhile).
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    getrlimit(RLIMIT_FSIZE, &old_);
    old_handler_ = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit = old_;
    limit.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &limit);
  }
  ~FileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &old_);
    std::signal(SIGXFSZ, old_handler_);
  }

 private:
  rlimit old_{};
  void (*old_handler_)(int) = nullptr;
};

TEST(BatchMode, FailedWritesLeaveTheOldOutputAndJournal) {
  TempDir dir;
  const std::string long_line = "print " + std::string(3000, 'x');
  WriteFile(dir.File("run.tvx"), long_line + "\n");
  WriteFile(dir.File("out.html"), "old output\n");
  WriteFile(dir.File("journal.txt"), "old journal\n");
  BatchOptions options;
  options.script = dir.File("run.tvx");
  options.out = dir.File("out.html");
  options.journal = dir.File("journal.txt");

  testing::internal::CaptureStderr();
  int status = 0;
  {
    const FileSizeLimit limit(1000);
    status = RunBatch(options);
  }
  const std::string messages = testing::internal::GetCapturedStderr();
  EXPECT_EQ(status, 2);
  EXPECT_EQ(ReadFile(dir.File("out.html")), "old output\n");
  EXPECT_EQ(ReadFile(dir.File("journal.txt")), "old journal\n");
  EXPECT_NE(messages.find("tavex: cannot write " + dir.File("out.html") + ": File too large"), std::string::npos)
      << messages;
  EXPECT_NE(messages.find("tavex: cannot write " + dir.File("journal.txt") + ": File too large"), std::string::npos)
      << messages;
  int files = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(dir.Path())) ++files;
  EXPECT_EQ(files, 3) << "no unfinished file is left beside them";

  // Without the limit the same run replaces both.
  ASSERT_EQ(RunBatch(options), 0);
  EXPECT_NE(ReadFile(dir.File("out.html")).find(std::string(3000, 'x')), std::string::npos);
  EXPECT_EQ(ReadFile(dir.File("journal.txt")), long_line + "\n");
}

TEST(BatchMode, SignalsStopTheRunAsEscAndTheFilesKeepWhatItDid) {
  // An endless loop, and an estimation of a million replications: each would run for ever (or
  // minutes); the signal stops it, the output and the journal are written as far as the run got,
  // and the status names the signal.
  TempDir dir;
  std::string data = "y;x\n";
  for (int i = 0; i < 60; ++i) data += std::to_string(i % 3) + ";" + std::to_string((i * 7) % 11) + "\n";
  WriteFile(dir.File("data.csv"), data);
  const std::string started = dir.File("started.csv");
  struct Case {
    int signal_number, status;
    std::string script, stopped_at;
  };
  const Case cases[] = {
      {SIGINT, 130, "print before\nexport " + started + "\nloop k while 1\nloop init 1\nloop turn k+1\nprint never\n",
       ""},
      {SIGTERM, 143,
       "import " + dir.File("data.csv") + "\nmodel y x\n$replnum 1000000\nexport " + started +
           "\nestimate\nprint never\n",
       "<font color=\"yellow\">Note: The estimation was stopped (Esc): its results are missing.</font><br>"},
  };
  for (const Case& c : cases) {
    std::filesystem::remove(started);
    WriteFile(dir.File("run.tvx"), c.script);
    BatchOptions options;
    options.script = dir.File("run.tvx");
    options.out = dir.File("out.html");
    options.journal = dir.File("journal.txt");
    // Sent once the run is under way (it has exported a file), as a user's Ctrl+C or a
    // scheduler's kill would come.
    std::thread sender([&] {
      while (!std::filesystem::exists(started)) std::this_thread::sleep_for(std::chrono::milliseconds(10));
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
      kill(getpid(), c.signal_number);
    });
    const int status = RunBatch(options);
    sender.join();
    EXPECT_EQ(status, c.status);
    const std::string out = ReadFile(dir.File("out.html"));
    EXPECT_TRUE(out.ends_with(c.stopped_at +
                              "<font color=\"yellow\">Stopped (Esc): the remaining statements did not run.</font><br>"))
        << out.substr(out.size() > 400 ? out.size() - 400 : 0);
    EXPECT_EQ(out.find("never"), std::string::npos);
    const std::string journal = ReadFile(dir.File("journal.txt"));
    EXPECT_TRUE(journal.starts_with(c.script.substr(0, c.script.find('\n') + 1))) << journal;
    EXPECT_EQ(journal.find("print never"), std::string::npos);
  }
}

}  // namespace
