#include "console/output_file.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "console/output.h"
#include "console/output_style.h"
#include "console/session.h"
#include "workspace/csv_messages.h"
#include "workspace/text_file.h"

namespace {

std::string Css(output_style::Rgb colour) {
  return "rgb(" + std::to_string(colour.r) + ", " + std::to_string(colour.g) + ", " + std::to_string(colour.b) + ")";
}

// The page goes into a fresh file in the target's folder (a rename never crosses file systems)
// and takes the target's name only once it is complete.
std::optional<std::string> WriteThenRename(const std::string& path, const std::string& page, mode_t mode) {
  const std::filesystem::path target(path);
  const std::filesystem::path folder = target.has_parent_path() ? target.parent_path() : std::filesystem::path(".");
  std::string temp = (folder / ("." + target.filename().string() + ".XXXXXX")).string();
  const int fd = mkstemp(temp.data());
  if (fd < 0) return std::string(std::strerror(errno));
  close(fd);
  std::optional<std::string> error = WriteTextFile(temp, page);
  if (!error && chmod(temp.c_str(), mode) != 0) error = std::strerror(errno);
  if (!error && rename(temp.c_str(), path.c_str()) != 0) error = std::strerror(errno);
  if (error) unlink(temp.c_str());
  return error;
}

// A link is followed, so that the link stays and the file it points to is replaced.
std::string LinkTarget(const std::string& name) {
  char resolved[PATH_MAX];
  return realpath(name.c_str(), resolved) != nullptr ? std::string(resolved) : name;
}

std::optional<std::string> WritePage(const std::string& name, const std::string& page) {
  if (name.empty()) return std::string(std::strerror(ENOENT));
  struct stat info {};
  if (stat(name.c_str(), &info) != 0) {
    const mode_t mask = umask(0);
    umask(mask);
    return WriteThenRename(name, page, 0666 & ~mask);
  }
  if (S_ISDIR(info.st_mode)) return std::string(std::strerror(EISDIR));
  // A device or a pipe cannot be replaced by a renamed file; it gets the bytes as they come.
  if (!S_ISREG(info.st_mode)) return WriteTextFile(name, page);
  return WriteThenRename(LinkTarget(name), page, info.st_mode & 07777);
}

}  // namespace

std::string StandaloneOutputPage(std::string_view document) {
  using namespace output_style;
  std::string page =
      "<!DOCTYPE html>\n<html>\n<head>\n<meta charset=\"utf-8\">\n<title>Tavex output</title>\n<style>\n";
  page += "body { background-color: " + Css(kBackground) + "; color: " + Css(kText) + "; font-family: " + kFaces +
          "; font-size: " + std::to_string(kPointSize) + "pt; }\n";
  page += ElementRules() + "\n</style>\n</head>\n<body>\n";
  page += document;
  page += "\n</body>\n</html>\n";
  return page;
}

std::optional<std::string> SaveOutputPage(Session& session, const std::string& name) {
  if (auto failure = WritePage(name, StandaloneOutputPage(session.OutputHTML)))
    return "[OUTPUT] cannot save \"" + HtmlText(name) + "\": " + *failure;
  WriteOutput(session, "output saved to " + HtmlText(name));
  return std::nullopt;
}

void OutputSave(Session& session) {
  if (session.Args.size() < 3 || session.Args[2].empty()) {
    SetError(session, 1, "[OUTPUT] no file name: output SAVE file.html");
    return;
  }
  if (auto error = SaveOutputPage(session, session.Args[2])) SetError(session, 3, *error);
}
