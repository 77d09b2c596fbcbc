#include <QApplication>
#include <QtGlobal>
#include <iostream>
#include <string>
#include <vector>

#include "app/batch_mode.h"
#include "app/desktop_app.h"

int main(int argc, char* argv[]) {
  const std::vector<std::string> arguments(argv + 1, argv + argc);
  const CommandLine command_line = ParseCommandLine(arguments);
  if (!command_line.error.empty()) {
    std::cerr << "tavex: " << command_line.error << "\n" << kUsage << "\n";
    return 2;
  }
  if (command_line.batch) {
    // No display needed: plots render offscreen.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Standard error is for our own one-line messages; the offscreen platform's chatter stays out.
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& message) {
      if (type == QtCriticalMsg || type == QtFatalMsg) std::cerr << message.toStdString() << "\n";
    });
    QApplication application(argc, argv);
    return RunBatch(command_line.options);
  }
  QApplication application(argc, argv);
  // Where QSettings keeps the window's layout between starts.
  QCoreApplication::setOrganizationName("Tavex");
  QCoreApplication::setApplicationName("Tavex");
  return RunDesktop(application, command_line.reset_settings);
}
