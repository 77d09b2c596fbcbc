#pragma once

#include "platform/desktop.h"

// The real desktop: the default browser and a detached new instance of this program.
class QtDesktop final : public Desktop {
 public:
  void OpenUrl(const std::string& url) override;
  void Relaunch() override;
};
