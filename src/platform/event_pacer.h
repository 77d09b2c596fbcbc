#pragma once

#include <chrono>

#include "platform/window_services.h"

// Long work on the interface thread lets window events run now and then, so that the window
// repaints and stays responsive, but not at every step, which would cost more than the steps.
class EventPacer {
 public:
  explicit EventPacer(WindowServices& window) : window_(window), last_(Clock::now()) {}

  void Tick() {
    if (Clock::now() - last_ >= kInterval) Flush();
  }
  void Flush() {
    window_.ProcessEvents();
    last_ = Clock::now();
  }

 private:
  using Clock = std::chrono::steady_clock;
  static constexpr auto kInterval = std::chrono::milliseconds(20);
  WindowServices& window_;
  Clock::time_point last_;
};
