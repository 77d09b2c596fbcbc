#pragma once

#include <string>
#include <vector>

// The desktop outside the window: the browser and the program's own executable.
class Desktop {
 public:
  virtual ~Desktop() = default;
  // False when the address could not be opened (no browser, or a page that cannot be reached).
  virtual bool OpenUrl(const std::string& url) = 0;
  virtual void Relaunch() = 0;  // starts a new instance, no arguments
};

// Batch mode and tests: records what would have been opened, never reaches the desktop.
class RecordingDesktop final : public Desktop {
 public:
  bool OpenUrl(const std::string& url) override {
    opened_urls.push_back(url);
    return urls_open;
  }
  void Relaunch() override { ++relaunches; }

  std::vector<std::string> opened_urls;
  bool urls_open = true;  // what OpenUrl answers
  int relaunches = 0;
};
