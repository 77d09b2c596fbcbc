/*
 * Tests the main window's status label and progress bar while the terminal runs statements. A
 * zero-interval QTimer samples the label's text and colour and the bar's value, maximum and left
 * edge during a Ctrl+Return run. Other tests call WindowServices directly to check that long
 * status text does not move the bar. They also check that an inner estimation's progress reaches
 * the bar only after the statement ends.
 */
#include <QLabel>
#include <QProgressBar>
#include <QTimer>
#include <algorithm>
#include <vector>

#include "window_fixture.h"

namespace {

struct Sample {
  QString status;
  QColor colour;
  // bar_left shows whether the label's text pushes the bar sideways.
  int bar_value, bar_maximum, bar_left;
};

QColor TextColour(const QWidget* widget) { return widget->palette().color(QPalette::WindowText); }

// What the top bar shows at every turn of the event loop while the terminal runs.
std::vector<Sample> SampleWhileRunning(MainWindow& window, const std::string& script) {
  std::vector<Sample> samples;
  QTimer sampler;
  // The lambda captures samples and window by reference, so the timer is stopped before this
  // function returns.
  QObject::connect(&sampler, &QTimer::timeout, [&] {
    samples.push_back({window.Label8->text(), TextColour(window.Label8), window.ProgressBar1->value(),
                       window.ProgressBar1->maximum(), window.ProgressBar1->geometry().left()});
  });
  window.Memo1->setPlainText(QString::fromStdString(script));
  sampler.start(0);
  window.Memo1->setFocus();
  // The run triggered by this key press is where the timer's samples are collected.
  QTest::keyClick(window.Memo1, Qt::Key_Return, Qt::ControlModifier);
  sampler.stop();
  return samples;
}

TEST_F(WindowTest, StatusStaysBusyThroughComaAndTheBarCountsItsPairs) {
  // Fixed seed and three variables over 40 cases, each adding a random draw to the one before.
  Type("$seed 7\n$bbc false\ncadd 40\ncompute a = $RANDOM()\ncompute b = a + $RANDOM()\ncompute c = b + $RANDOM()");
  CtrlEnter(window().Memo1);
  const QColor lime(0, 255, 0), yellow(255, 255, 0);

  const std::vector<Sample> samples = SampleWhileRunning(window(), "coma a b c");
  // Samples taken before the run may show the old status, so checking starts at the first yellow
  // one.
  const auto busy = std::find_if(samples.begin(), samples.end(), [&](const Sample& s) { return s.colour == yellow; });
  ASSERT_NE(busy, samples.end()) << "the status never showed the run";
  int pairs_seen = 0;
  for (auto s = busy; s != samples.end(); ++s) {
    EXPECT_EQ(s->colour, yellow) << "status " << s->status.toStdString() << " mid-command";
    EXPECT_EQ(s->bar_maximum, 6) << "three variables make six pairs";
    EXPECT_GE(s->bar_value, pairs_seen) << "the bar went back";
    pairs_seen = s->bar_value;
    // Every sample's left edge is compared with the first sample's.
    EXPECT_EQ(s->bar_left, samples.front().bar_left) << "the bar moved with the status text";
  }
  // At least five of the six pairs must have been counted before sampling stopped.
  EXPECT_GE(pairs_seen, 5);
  EXPECT_EQ(window().Label8->text(), "ready");
  EXPECT_EQ(TextColour(window().Label8), lime);
  // coma's table, then a note for each inner run of these continuous variables that failed.
  EXPECT_NE(Output().find("</tr></table><br><font color=\"yellow\">Note: The model of a on a gave no estimates"),
            std::string::npos)
      << Output();
}

TEST_F(WindowTest, StatusTextOfAnyLengthLeavesTheBarWhereItIs) {
  const int left = window().ProgressBar1->geometry().left();
  services().SetStatus("init... ", WindowServices::Color::Yellow);
  // Six appends make the text far longer than the label.
  for (int i = 0; i < 6; ++i) services().AppendStatus("predictive effects (sensitivity /beta)... ");
  QCoreApplication::processEvents();
  EXPECT_EQ(window().ProgressBar1->geometry().left(), left);
  // The newest stage stays readable; the whole text is in the tooltip.
  EXPECT_TRUE(window().Label8->text().endsWith("/beta)... ")) << window().Label8->text().toStdString();
  EXPECT_TRUE(window().Label8->toolTip().startsWith("init... predictive"));
}

TEST_F(WindowTest, InnerEstimationsLeaveACommandsOwnProgressAlone) {
  using Bar = WindowServices::Bar;
  services().StatementStarted();
  // The command's own progress, 2 of 6, holds the bar while the statement runs.
  services().SetCommandProgress(2, 6);
  services().SetProgressRange(Bar::Estimation, 0, 101);  // an inner estimation's bootstrap
  services().SetProgressPosition(Bar::Estimation, 50);
  EXPECT_EQ(window().ProgressBar1->maximum(), 6);
  EXPECT_EQ(window().ProgressBar1->value(), 2);
  services().StatementEnded();
  EXPECT_EQ(window().ProgressBar1->maximum(), 101);
  EXPECT_EQ(window().ProgressBar1->value(), 50);
}

}  // namespace
