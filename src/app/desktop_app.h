#pragma once

#include <cstdint>
#include <memory>

class DataViewLauncher;
class HttpClient;
class Desktop;
class MainWindow;
class QApplication;
class QtWindowServices;
struct Session;

// The desktop program's parts wired together: the main window, its window services and the
// session whose commands it runs.
class Workbench {
 public:
  // `update_http` serves the start-up update check, `http` every command.
  Workbench(HttpClient& http, HttpClient& update_http, Desktop& desktop);
  ~Workbench();

  // Start-up in its fixed order, the update check included.
  void Start(std::uint32_t clock_seed);

  MainWindow& Window() { return *window_; }
  QtWindowServices& Services() { return *services_; }
  Session& State() { return *session_; }
  DataViewLauncher& DataView() { return *data_view_; }

 private:
  HttpClient& update_http_;
  std::unique_ptr<MainWindow> window_;
  std::unique_ptr<QtWindowServices> services_;
  std::unique_ptr<Session> session_;
  std::unique_ptr<DataViewLauncher> data_view_;
};

// Creates the main window, runs start-up and the event loop; returns the exit status. The window
// comes back as it was left, unless `reset_settings` forgets everything the program kept.
int RunDesktop(QApplication& application, bool reset_settings);
