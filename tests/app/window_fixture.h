#pragma once

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QSettings>
#include <QTest>
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "app/desktop_app.h"
#include "app/main_window.h"
#include "app/qt_window_services.h"
#include "console/startup.h"
#include "platform/desktop.h"
#include "platform/http_client.h"
#include "session/session.h"

// The real main window, started as the program starts, shown and active on the offscreen
// platform; the browser and the network are test doubles.
class WindowTest : public ::testing::Test {
 protected:
  WindowTest() : bench_(http_, http_, desktop_) {}

  void SetUp() override {
    // Every test starts as a first start, and none leaves anything behind for the next one.
    QSettings().clear();
    // A closing window asks the queue, and drops unsaved work when the queue is empty.
    window().SetCloseQuestionRunner([this](CloseQuestion question, const QString&) {
      close_questions_.push_back(question);
      if (close_answers_.empty()) return CloseAnswer{CloseAnswer::No, false};
      const CloseAnswer answer = close_answers_.front();
      close_answers_.pop_front();
      return answer;
    });
    // No dialog ever waits for a person: each answer comes from the queue, "cancelled" when empty.
    services().SetFileDialogRunner([this](WindowServices::Dialog dialog) -> std::optional<std::string> {
      dialogs_shown_.push_back(dialog);
      if (dialog_answers_.empty()) return std::nullopt;
      auto answer = dialog_answers_.front();
      dialog_answers_.pop_front();
      return answer;
    });
    bench_.Start(20261212u);
    window().show();
    window().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window()));
  }

  // A button left held makes every mouse event of the next test a drag, without enter or leave.
  void TearDown() override {
    EXPECT_EQ(QGuiApplication::mouseButtons(), Qt::NoButton) << "a mouse button is still held";
  }

  MainWindow& window() { return bench_.Window(); }
  QtWindowServices& services() { return bench_.Services(); }
  Session& session() { return bench_.State(); }

  void Type(const std::string& script) { window().Memo1->setPlainText(QString::fromStdString(script)); }
  QString Terminal() { return window().Memo1->toPlainText(); }
  QString Journal() { return window().Memo2->toPlainText(); }

  // The output document after the banner.
  std::string Output() { return session().OutputHTML.substr(Banner().size()); }

  // Back to the main window after another window (help, plots) took the focus, as a person
  // clicks on it before typing there.
  void Activate() {
    window().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window()));
  }

  void CtrlEnter(QWidget* target, Qt::Key key = Qt::Key_Return) {
    target->setFocus();
    QTest::keyClick(target, key, Qt::ControlModifier);
  }

  OfflineHttpClient http_;
  RecordingDesktop desktop_;
  Workbench bench_;
  std::deque<std::optional<std::string>> dialog_answers_;
  std::vector<WindowServices::Dialog> dialogs_shown_;
  std::deque<CloseAnswer> close_answers_;
  std::vector<CloseQuestion> close_questions_;
};
