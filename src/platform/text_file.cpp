#include "platform/text_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "platform/system_memory.h"

namespace {

constexpr std::size_t kDeviceLimit = std::size_t{1} << 30;

std::string SystemMessage(int error_number) { return std::strerror(error_number); }

}  // namespace

TextFileRead ReadTextFile(const std::string& path) {
  TextFileRead result;
  struct stat info {};
  if (path.empty() || stat(path.c_str(), &info) != 0) {
    const int error_number = path.empty() ? ENOENT : errno;
    if (error_number == ENOENT || error_number == ENOTDIR) {
      result.status = TextFileRead::Status::Missing;
    } else {
      result.error = SystemMessage(error_number);
    }
    return result;
  }
  if (S_ISDIR(info.st_mode)) {
    result.error = SystemMessage(EISDIR);
    return result;
  }
  // A file larger than the machine's memory cannot be held: refused before a byte is read.
  if (S_ISREG(info.st_mode) && static_cast<double>(info.st_size) > PhysicalMemoryBytes()) {
    result.error = SystemMessage(EFBIG);
    return result;
  }
  // Non-blocking, so that a pipe without a writer cannot hang the program.
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) {
    result.error = SystemMessage(errno);
    return result;
  }
  const bool regular = S_ISREG(info.st_mode);
  if (regular && info.st_size > 0) result.text.reserve(static_cast<std::size_t>(info.st_size));
  char buffer[1 << 16];
  for (;;) {
    const ssize_t got = read(fd, buffer, sizeof buffer);
    if (got < 0) {
      if (errno == EINTR) continue;
      result.error = SystemMessage(errno);
      close(fd);
      return result;
    }
    if (got == 0) break;
    result.text.append(buffer, static_cast<std::size_t>(got));
    // A device such as /dev/zero never ends.
    if (!regular && result.text.size() > kDeviceLimit) {
      result.error = SystemMessage(EFBIG);
      close(fd);
      return result;
    }
  }
  close(fd);
  result.status = TextFileRead::Status::Ok;
  return result;
}

TextFileWriter::TextFileWriter(const std::string& path) {
  // Non-blocking only while opening: a pipe without a reader fails instead of hanging.
  fd_ = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NONBLOCK, 0666);
  if (fd_ < 0) {
    Fail(path.empty() ? ENOENT : errno);
    return;
  }
  fcntl(fd_, F_SETFL, fcntl(fd_, F_GETFL) & ~O_NONBLOCK);
}

TextFileWriter::~TextFileWriter() {
  if (fd_ >= 0) close(fd_);
}

void TextFileWriter::Fail(int error_number) {
  if (error_.empty()) error_ = SystemMessage(error_number);
}

bool TextFileWriter::Write(std::string_view text) {
  if (Failed() || fd_ < 0) return false;
  while (!text.empty()) {
    const ssize_t written = write(fd_, text.data(), text.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      Fail(errno);
      return false;
    }
    text.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

bool TextFileWriter::Close() {
  if (fd_ < 0) return !Failed();
  // Some file systems report a failed write only when the file is closed.
  if (close(fd_) != 0) Fail(errno);
  fd_ = -1;
  return !Failed();
}

namespace {

// A link is followed, so that the link stays and the file it points to is replaced.
std::string LinkTarget(const std::string& name) {
  char resolved[PATH_MAX];
  return realpath(name.c_str(), resolved) != nullptr ? std::string(resolved) : name;
}

// Asks the system itself, not the permission bits: root may write a file without write
// permission, but not a read-only file of /proc. Opened without truncating, so nothing changes.
bool OpensForWriting(const std::string& path) {
  const int fd = open(path.c_str(), O_WRONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return false;
  close(fd);
  return true;
}

mode_t NewFileMode() {
  const mode_t mask = umask(0);
  umask(mask);
  return 0666 & ~mask;
}

}  // namespace

ReplacingFileWriter::ReplacingFileWriter(const std::string& path) {
  if (path.empty()) {
    Fail(ENOENT);
    return;
  }
  struct stat info {};
  if (stat(path.c_str(), &info) != 0) {
    target_ = path;
    mode_ = NewFileMode();
  } else if (S_ISDIR(info.st_mode)) {
    Fail(EISDIR);
    return;
  } else if (!S_ISREG(info.st_mode)) {
    OpenFile(path);
    return;
  } else if (!OpensForWriting(path)) {
    Fail(errno);
    return;
  } else {
    target_ = LinkTarget(path);
    mode_ = info.st_mode & 07777;
  }
  // Beside the target, as a rename never crosses file systems.
  const std::filesystem::path target(target_);
  const std::filesystem::path folder = target.has_parent_path() ? target.parent_path() : std::filesystem::path(".");
  std::string temp = (folder / ("." + target.filename().string() + ".XXXXXX")).string();
  const int fd = mkstemp(temp.data());
  if (fd < 0) {
    // A folder that exists but takes no new file (as in /proc) answers "No such file": it refuses.
    const int error_number = errno;
    std::error_code ignored;
    Fail(error_number == ENOENT && std::filesystem::is_directory(folder, ignored) ? EACCES : error_number);
    return;
  }
  close(fd);
  temp_ = temp;
  OpenFile(temp_);
}

void ReplacingFileWriter::OpenFile(const std::string& path) {
  file_.emplace(path);
  if (file_->Failed()) Fail(file_->Error());
}

ReplacingFileWriter::~ReplacingFileWriter() {
  if (!temp_.empty()) unlink(temp_.c_str());
}

void ReplacingFileWriter::Fail(int error_number) { Fail(SystemMessage(error_number)); }

void ReplacingFileWriter::Fail(const std::string& message) {
  if (error_.empty()) error_ = message;
}

bool ReplacingFileWriter::Write(std::string_view text) {
  if (Failed() || !file_) return false;
  if (!file_->Write(text)) Fail(file_->Error());
  return !Failed();
}

bool ReplacingFileWriter::Close() {
  if (file_ && !file_->Close()) Fail(file_->Error());
  file_.reset();
  if (!Failed() && !temp_.empty()) {
    if (chmod(temp_.c_str(), mode_) != 0 || rename(temp_.c_str(), target_.c_str()) != 0)
      Fail(errno);
    else
      temp_.clear();
  }
  return !Failed();
}

std::optional<std::string> ReplaceTextFile(const std::string& path, std::string_view text) {
  ReplacingFileWriter file(path);
  file.Write(text);
  if (!file.Close()) return file.Error();
  return std::nullopt;
}
