#include "app/batch_mode.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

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

}  // namespace
