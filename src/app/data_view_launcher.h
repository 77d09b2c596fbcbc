#pragma once

#include <QObject>
#include <memory>

class DataViewWindow;
class MainWindow;
class QtWindowServices;
struct Session;

// Opens the data view from the main window: a left double click on the variable list (showing
// the clicked variable's column) or Ctrl+Shift+D. The right button keeps its gestures on the
// list (it pastes names), so the view has no context-menu entry there. Keeps the open view in
// step with the table through the window services.
class DataViewLauncher : public QObject {
  Q_OBJECT

 public:
  DataViewLauncher(MainWindow& window, QtWindowServices& services, const Session& session);
  ~DataViewLauncher() override;

  // Opens the view, or raises it; a variable index selects that variable's column.
  void Show(int variable = -1);

  // The view, once it has been opened.
  DataViewWindow* View() { return view_.get(); }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  MainWindow& window_;
  QtWindowServices& services_;
  const Session& session_;
  std::unique_ptr<DataViewWindow> view_;
};
