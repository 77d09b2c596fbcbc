#include "app/qt_desktop.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QFileInfo>
#include <QProcess>
#include <QUrl>

#include "platform/http_client.h"

bool QtDesktop::OpenUrl(const std::string& url) {
  const QUrl address(QString::fromStdString(url));
  // A browser sent to a page it cannot reach shows an error page, or nothing at all; the caller
  // can do better when it knows.
  if (address.isLocalFile()) {
    if (!QFileInfo::exists(address.toLocalFile())) return false;
  } else if (address.scheme().startsWith("http")) {
    const HttpResponse response = probe_.Get(url);
    if (!response.ok || response.status >= 400) return false;
  }
  return QDesktopServices::openUrl(address);
}

void QtDesktop::Relaunch() { QProcess::startDetached(QCoreApplication::applicationFilePath(), {}); }
