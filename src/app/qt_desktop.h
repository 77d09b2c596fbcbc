#pragma once

#include "platform/desktop.h"

class HttpClient;

// The real desktop: the default browser and a detached new instance of this program.
class QtDesktop final : public Desktop {
 public:
  // `probe` asks whether a web page can be reached before a browser is sent to it.
  explicit QtDesktop(HttpClient& probe) : probe_(probe) {}

  bool OpenUrl(const std::string& url) override;
  void Relaunch() override;

 private:
  HttpClient& probe_;
};
