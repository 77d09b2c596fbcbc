#pragma once

class QApplication;

// Creates the main window, runs start-up and the event loop; returns the exit status.
int RunDesktop(QApplication& application);
