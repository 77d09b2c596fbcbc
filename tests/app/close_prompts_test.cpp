/*
 * Tests what closing the main window asks and does, through the fixture's queues. close_answers_
 * supplies a choice and a don't-ask-again tick for each question, and dialog_answers_ supplies
 * paths for the save dialogs. close_questions_ and dialogs_shown_ record what was asked. Unsaved
 * work leads to a save question whose answers cancel, save or discard. A close during a run first
 * asks to stop it and is deferred until the run ends.
 */
#include <QSettings>
#include <QTemporaryDir>
#include <QTimer>

#include "app/button_panel.h"
#include "app/settings_keys.h"
#include "platform/text_file.h"
#include "window_fixture.h"

namespace {

using Choice = CloseAnswer::Choice;

TEST_F(WindowTest, ClosingWithNothingNewClosesWithoutAQuestion) {
  EXPECT_TRUE(window().close());
  EXPECT_TRUE(close_questions_.empty());
}

TEST_F(WindowTest, ClosingWithUnsavedWorkAsksAndCancelKeepsTheWindow) {
  Type("print hello");
  CtrlEnter(window().Memo1);
  // The second member is the don't-ask-again tick; Cancel drops it.
  close_answers_ = {{Choice::Cancel, true}};
  EXPECT_FALSE(window().close());
  EXPECT_TRUE(window().isVisible());
  EXPECT_EQ(close_questions_, std::vector{CloseQuestion::SaveChanges});
  // Cancel forgets the tick: the next close asks again.
  EXPECT_TRUE(QSettings().value(kAskToSaveKey, true).toBool());
}

TEST_F(WindowTest, SaveWritesJournalAndOutputBeforeClosingAndACancelledSaveKeepsTheWindow) {
  QTemporaryDir folder;
  Type("print hello");
  CtrlEnter(window().Memo1);

  // The journal's dialog cancelled: nothing closes, nothing more is asked.
  close_answers_ = {{Choice::Yes, false}};
  EXPECT_FALSE(window().close());
  EXPECT_EQ(dialogs_shown_, std::vector{WindowServices::Dialog::SaveJournal});

  const std::string journal = folder.filePath("journal.tvx").toStdString();
  const std::string page = folder.filePath("output.html").toStdString();
  close_answers_ = {{Choice::Yes, false}};
  // Paths for the journal's dialog and then the output page's, in that order.
  dialog_answers_ = {journal, page};
  EXPECT_TRUE(window().close());
  EXPECT_EQ(ReadTextFile(journal).text, "print hello\n");
  EXPECT_NE(ReadTextFile(page).text.find("hello"), std::string::npos);
  // One question for each of the two closes.
  EXPECT_EQ(close_questions_.size(), 2u);
}

TEST_F(WindowTest, DontAskAgainIsKeptAndLaterClosesDropUnsavedWork) {
  Type("print hello");
  CtrlEnter(window().Memo1);
  close_answers_ = {{Choice::No, true}};
  // No with the tick set closes without saving and stores false under kAskToSaveKey.
  EXPECT_TRUE(window().close());
  EXPECT_FALSE(QSettings().value(kAskToSaveKey, true).toBool());

  window().show();
  Type("print again");
  CtrlEnter(window().Memo1);
  // With asking switched off, the new unsaved work closes without a question.
  EXPECT_TRUE(window().close());
  EXPECT_EQ(close_questions_.size(), 1u);
}

TEST_F(WindowTest, ASavedJournalAndOutputNeedNoQuestion) {
  QTemporaryDir folder;
  // output SAVE writes the page, and the Panel6 click then uses the queued path for the journal,
  // so both are saved.
  Type("print hello\noutput SAVE \"" + folder.filePath("page.html").toStdString() + "\"");
  CtrlEnter(window().Memo1);
  dialog_answers_ = {folder.filePath("journal.tvx").toStdString()};
  emit window().Panel6->clicked();
  EXPECT_TRUE(window().close());
  EXPECT_TRUE(close_questions_.empty());
}

TEST_F(WindowTest, ClosingDuringARunAsksToStopItFirst) {
  Type("loop k while 1\nloop init 1\nprint k\nloop turn k+1");
  // Cancel: the run goes on and the window stays; then stop it and close after all.
  QTimer closer;
  int closes = 0;
  QObject::connect(&closer, &QTimer::timeout, [&] {
    // Acts only while the run is going.
    if (!session().RunInProgress) return;
    ++closes;
    if (closes == 1) {
      close_answers_ = {{Choice::Cancel, false}};
      window().close();
      EXPECT_TRUE(session().RunInProgress);
      EXPECT_FALSE(session().StopRequested);
    } else if (closes == 5) {
      close_answers_ = {{Choice::Yes, false}, {Choice::No, false}};
      window().close();
      EXPECT_TRUE(session().StopRequested);
    }
  });
  closer.start(0);
  CtrlEnter(window().Memo1);
  closer.stop();
  EXPECT_FALSE(session().RunInProgress);
  EXPECT_TRUE(window().isVisible()) << "the window waits for the run to end";
  // The deferred close asks about the unsaved lines and closes.
  for (int wait = 0; wait < 100 && window().isVisible(); ++wait) QTest::qWait(20);
  EXPECT_FALSE(window().isVisible());
  EXPECT_EQ(close_questions_,
            (std::vector{CloseQuestion::StopRun, CloseQuestion::StopRun, CloseQuestion::SaveChanges}));
}

}  // namespace
