/*
 * Builds the desktop program's objects and runs the event loop. Workbench members are built in the
 * order they are declared, so the services can take the window and the session can take the
 * services. They are destroyed in reverse order, so the launcher goes before the session, services
 * and window it refers to. RunDesktop keeps both HTTP clients and the desktop on its stack until
 * the loop ends, because the workbench holds references to them.
 */
#include "app/desktop_app.h"

#include <QApplication>
#include <QSettings>
#include <chrono>

#include "app/data_view_launcher.h"
#include "app/main_window.h"
#include "app/qt_desktop.h"
#include "app/qt_window_services.h"
#include "console/startup.h"
#include "console/update_check.h"
#include "platform/curl_http_client.h"
#include "session/session.h"

Workbench::Workbench(HttpClient& http, HttpClient& update_http, Desktop& desktop)
    : update_http_(update_http),
      window_(std::make_unique<MainWindow>()),
      services_(std::make_unique<QtWindowServices>(*window_)),
      session_(std::make_unique<Session>(*services_, http, desktop)) {
  window_->Attach(*session_, *services_);
  data_view_ = std::make_unique<DataViewLauncher>(*window_, *services_, *session_);
}

Workbench::~Workbench() = default;

void Workbench::Start(std::uint32_t clock_seed) {
  StartSession(*session_, clock_seed, [this](Session& session) { CheckForUpdate(session, update_http_); });
  services_->ForgetChanges();
}

int RunDesktop(QApplication& application, bool reset_settings) {
  if (reset_settings) QSettings().clear();
  CurlHttpClient http;
  CurlHttpClient update_http(UpdateCheckHttpOptions());
  // Whether the documentation page can be reached is asked as briefly as the update check asks.
  QtDesktop desktop(update_http);
  Workbench workbench(http, update_http, desktop);
  const auto clock = std::chrono::system_clock::now().time_since_epoch().count();
  // Only the clock count's low 32 bits reach the seed, because the cast truncates it.
  workbench.Start(static_cast<std::uint32_t>(clock));
  if (workbench.Window().RestoreLayout())
    workbench.Window().show();
  else
    workbench.Window().showMaximized();
  return application.exec();
}
