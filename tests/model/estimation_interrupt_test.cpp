#include "model/estimation_interrupt.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "console/runner.h"
#include "model_fixtures.h"
#include "session/estimation_memory.h"
#include "test_session.h"
#include "workspace/registry.h"

namespace {

using model_fixtures::OrdinalData;
using model_fixtures::OrdinalNames;
using model_fixtures::SetTable;

const std::string kStopped =
    "<font color=\"yellow\">Note: The estimation was stopped (Esc): its results are missing.</font><br>";
const std::string kRunStopped =
    "<font color=\"yellow\">Stopped (Esc): the remaining statements did not run.</font><br>";

// Presses Esc once the estimation is under way (the kernel's bootstrap, or the draws of eds), as a
// person would while the window lets events run, and keeps what the status label said at once.
void PressEscDuringEstimation(TestSession& test, std::string& label) {
  test.window.on_process_events = [&test, &label] {
    const std::string& status = test.window.status;
    if (!label.empty() || (status.find("bootstrapping") == std::string::npos && status != "EDS... ")) return;
    RequestStop(test.session);
    label = test.window.status;
  };
}

TEST(EstimationInterrupt, EscEndsTheEstimationBetweenPassesAsAFailedOne) {
  // A million replications would take minutes; Esc ends them, the results stay missing and the
  // rest of the script does not run.
  TestSession test;
  SetTable(test.session, OrdinalNames(2), OrdinalData(200, 2, 3));
  std::string label;
  test.window.on_process_events = [&] {
    if (!label.empty() || test.window.status.find("bootstrapping") == std::string::npos) return;
    if (test.window.estimation_bar.position < 3) return;  // a few passes have finished
    RequestStop(test.session);
    label = test.window.status;
  };
  test.Run("model y x1 x2\n$replnum 1000000\nestimate /EDS:m\nprint after");
  EXPECT_EQ(label, "stopping... ") << "the label shows the stop at once";
  const std::string output = test.Output();
  EXPECT_TRUE(output.ends_with(kStopped + kRunStopped)) << output.substr(output.size() - 300);
  EXPECT_EQ(output.find("Variable"), std::string::npos) << "no estimates table";
  EXPECT_TRUE(std::isnan(test.session.Results.LastR2P));
  EXPECT_TRUE(std::isnan(test.session.Results.LastEstimates.at(0)));
  ASSERT_EQ(test.session.Eds.EdsValues.size(), 1u);
  EXPECT_TRUE(test.session.Eds.EdsValues[0].empty()) << "no draws stored under m";
  EXPECT_EQ(test.window.status, "ready");
  EXPECT_FALSE(test.session.StopRequested);

  // The next run estimates normally.
  test.window.on_process_events = nullptr;
  test.session.OutputHTML.clear();
  test.Run("$replnum 100\nestimate");
  EXPECT_FALSE(std::isnan(test.session.Results.LastR2P));
}

TEST(EstimationInterrupt, CommandsThatEstimateEndAfterTheEstimationUnderWay) {
  const char* const statements[] = {
      "coma y x1 x2", "mmod y x1 | x2", "xmod x1 y x2", "impute y x1 x2", "scale s y x1 x2", "eds m:x1+m:x2",
  };
  for (const std::string statement : statements) {
    TestSession test;
    SetTable(test.session, OrdinalNames(2), OrdinalData(200, 2, 3));
    // A million stored draws for eds, so that it runs long enough to be stopped.
    const int entry = RegisterEdsEntry(test.session.Eds, "m");
    StoreEdsValues(test.session.Eds, entry, {"x1", "x2"}, TVal(2, Txlist(1'000'000, 0.5)), 200);
    std::string label;
    PressEscDuringEstimation(test, label);
    test.Run("$replnum 1000000\n" + statement + "\nprint after");
    EXPECT_EQ(label, "stopping... ") << statement;
    EXPECT_EQ(test.Output(), kStopped + kRunStopped) << statement;
    const auto all_missing = [&](const std::string& name) {
      const int v = FindVariable(test.session, name);
      if (v < 0) return false;
      for (double value : test.session.Table.Data[v])
        if (!std::isnan(value)) return false;
      return true;
    };
    // A sum over some of the models would read as imputed values, a scale over some of the
    // correlations as a scale.
    if (statement.starts_with("impute")) {
      EXPECT_TRUE(all_missing("~y.impute"));
    }
    if (statement.starts_with("scale")) {
      EXPECT_TRUE(all_missing("s"));
    }
  }
}

}  // namespace
