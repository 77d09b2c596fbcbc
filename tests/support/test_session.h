#pragma once

#include <string>

#include "platform/desktop.h"
#include "platform/headless_window_services.h"
#include "session/session.h"

// A fresh headless Session, started as the program starts, with a fixed clock seed.
struct TestSession {
  TestSession();

  // Puts `script` into the terminal and runs it as Ctrl+Enter does.
  void Run(const std::string& script);
  // The output document without the banner.
  std::string Output() const;

  HeadlessWindowServices window;
  OfflineHttpClient offline_http;
  RecordingDesktop desktop;
  Session session;
};
