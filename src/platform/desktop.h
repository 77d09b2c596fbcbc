#pragma once

#include <string>
#include <vector>

// The desktop outside the window: the browser and the program's own executable.
class Desktop {
 public:
  virtual ~Desktop() = default;
  virtual void OpenUrl(const std::string& url) = 0;  // result ignored, as users expect
  virtual void Relaunch() = 0;                       // starts a new instance, no arguments
};

// Batch mode and tests: records what would have been opened, never reaches the desktop.
class RecordingDesktop final : public Desktop {
 public:
  void OpenUrl(const std::string& url) override { opened_urls.push_back(url); }
  void Relaunch() override { ++relaunches; }

  std::vector<std::string> opened_urls;
  int relaunches = 0;
};
