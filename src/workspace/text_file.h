#pragma once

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

// Creates or truncates the file and writes the whole text: nothing on success, else the
// system's message.
std::optional<std::string> WriteTextFile(const std::string& path, std::string_view text);
