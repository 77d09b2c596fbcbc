#pragma once

#include <sys/types.h>

#include <optional>
#include <string>
#include <string_view>

// Whole-file reading and streamed writing with the system's messages for failures.

struct TextFileRead {
  enum class Status { Ok, Missing, Failed };
  Status status = Status::Failed;
  // What was read; after a failure part-way through, the bytes read before it.
  std::string text;
  std::string error;  // the system's message when Failed
};

// Missing: no such file (or no name). A directory, an unreadable file or a read error: Failed.
TextFileRead ReadTextFile(const std::string& path);

// Creates or truncates the file on construction. After the first failure every call returns
// false and Error() holds the system's message.
class TextFileWriter {
 public:
  explicit TextFileWriter(const std::string& path);
  ~TextFileWriter();
  TextFileWriter(const TextFileWriter&) = delete;
  TextFileWriter& operator=(const TextFileWriter&) = delete;

  bool Write(std::string_view text);
  bool Close();
  bool Failed() const { return !error_.empty(); }
  const std::string& Error() const { return error_; }

 private:
  void Fail(int error_number);

  int fd_ = -1;
  std::string error_;
};

// A writer that never leaves a partly written file where the old one was: a regular file (or a
// new one) is written beside its final place and renamed over it by Close(), keeping the old
// file's permissions and following a link; a device or a pipe gets the bytes as they come. A
// write-protected file is refused as opening it would be. After the first failure every call
// returns false and Error() holds the system's message; the unfinished file is removed.
class ReplacingFileWriter {
 public:
  explicit ReplacingFileWriter(const std::string& path);
  ~ReplacingFileWriter();
  ReplacingFileWriter(const ReplacingFileWriter&) = delete;
  ReplacingFileWriter& operator=(const ReplacingFileWriter&) = delete;

  bool Write(std::string_view text);
  bool Close();
  bool Failed() const { return !error_.empty(); }
  const std::string& Error() const { return error_; }

 private:
  void OpenFile(const std::string& path);
  void Fail(int error_number);
  void Fail(const std::string& message);

  std::optional<TextFileWriter> file_;
  std::string target_;
  std::string temp_;  // empty when writing in place or once renamed
  mode_t mode_ = 0;
  std::string error_;
};

// Writes the whole text through a ReplacingFileWriter: nothing on success, else the system's
// message (an old file of that name is then left as it was).
std::optional<std::string> ReplaceTextFile(const std::string& path, std::string_view text);
