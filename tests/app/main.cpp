// The window tests need no display: the offscreen platform is chosen before QApplication starts,
// also when the build runs this program to discover its tests.
#include <gtest/gtest.h>

#include <QApplication>
#include <QSettings>
#include <QTemporaryDir>

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  // What the window keeps between starts goes to a folder of this run, never to the user's.
  QTemporaryDir settings_folder;
  QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settings_folder.path());
  QSettings::setDefaultFormat(QSettings::IniFormat);
  QCoreApplication::setOrganizationName("Tavex");
  QCoreApplication::setApplicationName("Tavex");
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
