#include "app/qt_desktop.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QProcess>
#include <QUrl>

void QtDesktop::OpenUrl(const std::string& url) {
  // Without a browser this fails quietly, as it should.
  QDesktopServices::openUrl(QUrl(QString::fromStdString(url)));
}

void QtDesktop::Relaunch() { QProcess::startDetached(QCoreApplication::applicationFilePath(), {}); }
