#include "app/desktop_app.h"

#include <QApplication>
#include <QMessageBox>

int RunDesktop(QApplication& application) {
  QMessageBox::information(nullptr, "Tavex", "The desktop window is not built yet; use --batch SCRIPT.");
  (void)application;
  return 0;
}
