/*
 * Tests the teds command, which evaluates an equation over stored EDS coefficient replications and
 * keeps the result under a term in TEDS memory. The fixture seeds one EDS entry m with
 * coefficients a and b, five replications each. Statements then store terms, show them (through
 * /display or the teds> form) and clear them. A failed evaluation must leave memory unchanged.
 */
#include "analysis/teds.h"

#include <gtest/gtest.h>

#include <cmath>

#include "analysis_test_support.h"
#include "session/number_text.h"
#include "session/output.h"
#include "test_session.h"

namespace {

// Column heads that open every displayed TEDS table.
const std::string kHeader =
    "<table><tr><td>&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;</td><td><b>Term</b></td><td><b>Rho</b></td><td><b>Estimate</b></td>"
    "<td><b>Median</b></td><td><b>2.5 Perc</b></td><td><b>97.5 Perc</b></td><td><b>Equation</b></td></tr>";

struct TedsTest : ::testing::Test {
  TedsTest() {
    Session& s = test.session;
    s.Eds.EdsNames = {"m"};
    s.Eds.EdsCoefNames = {{"a", "b"}};
    // m:a's replications 3, 1, 2, 4, 5 give median 3 and bounds 1 and 5.
    s.Eds.EdsValues = {{{3, 1, 2, 4, 5}, {-1, -2, -1, 0, -1}}};
    s.Eds.EdsObsCount = {100};
  }
  std::vector<std::string> Terms() const {
    std::vector<std::string> terms;
    for (const TEDS& entry : test.session.Teds.TedsMemory) terms.push_back(entry.Term);
    return terms;
  }
  TestSession test;
};

TEST_F(TedsTest, StoringWritesOnlyTheCaptionAndReplacesATermInPlace) {
  test.Run("teds");
  EXPECT_EQ(Plain(test.Output()), "TEDS:<br>Currently, no calculations are stored in the TEDS memory.<br>");
  ClearOutput(test.session);

  // Terms are matched regardless of case, so A replaces the stored a.
  test.Run("teds a m:a * m:b\nteds z m:b\nteds A m:a");
  EXPECT_EQ(Plain(test.Output()), "<br>TEDS:<br>TEDS:<br>TEDS:<br>") << "the embedded computation writes nothing";
  EXPECT_EQ(Terms(), (std::vector<std::string>{"A", "z"})) << "replaced in place, term as typed later";
  const TEDS& a = test.session.Teds.TedsMemory[0];
  EXPECT_EQ(a.Equation, "m:a");
  EXPECT_EQ(a.Estimate, 3);
  EXPECT_EQ(a.Median, 3);
  EXPECT_EQ(a.Lower, 1);
  EXPECT_EQ(a.Upper, 5);
  EXPECT_NEAR(a.Rho, std::sqrt(4.5 / 104.5), 1e-12);
  EXPECT_EQ(a.Stars, "*");
  EXPECT_FALSE(test.session.SuppressOutput);
  // Args holds the words of the last statement run.
  EXPECT_EQ(test.session.Args, (std::vector<std::string>{"teds", "A", "m:a"}));
}

TEST_F(TedsTest, ShowingRows) {
  // teds> stores and displays the row, while plain teds b only stores.
  test.Run("teds> a m:a\nteds b m:b");
  const std::string row_a = "<tr><td>*</td><td>a</td><td>" + FormatNumber(std::sqrt(4.5 / 104.5), ',') +
                            "</td><td>3</td><td>3</td><td>1</td><td>5</td><td>m:a</td></tr>";
  EXPECT_EQ(Plain(test.Output()), "TEDS:<br>" + kHeader + row_a + "</table><br>TEDS:<br>");

  ClearOutput(test.session);
  // /display shows each named term that is stored, matched regardless of case, and skips unknown
  // names, so a and A both show row a.
  test.Run("teds /display a A nosuch");
  EXPECT_EQ(Plain(test.Output()), "<br>TEDS:<br>" + kHeader + row_a + row_a + "</table><br>");

  ClearOutput(test.session);
  test.Run("teds /DISPLAY\nteds something");
  EXPECT_EQ(Plain(test.Output()), "<br>TEDS:<br>TEDS:<br>") << "/DISPLAY alone and a lone word do nothing";
}

TEST_F(TedsTest, ClearingAllOrNamedTerms) {
  test.Run("teds a m:a\nteds b m:b\nteds c m:a+m:b\nteds d m:a");
  // /CLEAR with names removes just those terms, regardless of case, and keeps the rest in their
  // order.
  test.Run("teds /CLEAR A c");
  EXPECT_EQ(Terms(), (std::vector<std::string>{"b", "d"}));
  test.Run("teds /clear");
  EXPECT_TRUE(test.session.Teds.TedsMemory.empty());
  // Clearing or displaying a term that is not stored is not an error.
  test.Run("teds /clear x\nteds /display x");
  EXPECT_EQ(test.session.Result.LastError, 0);
}

TEST_F(TedsTest, AFailedComputationStoresNothing) {
  test.Run("teds a m:a");
  // With the EDS tables emptied, every computation fails with faulty tables.
  test.session.Eds.Clear();
  ClearOutput(test.session);
  test.Run("teds a m:b\nteds> new m:a");
  EXPECT_EQ(Plain(test.Output()),
            "<br>TEDS:<br><font color=\"red\">[EDS] faulty tables!</font><br>"
            "TEDS:<br><font color=\"red\">[EDS] faulty tables!</font><br>");
  // The old a survives the failed replacement, and new is not added.
  EXPECT_EQ(Terms(), std::vector<std::string>{"a"});
  EXPECT_EQ(test.session.Teds.TedsMemory[0].Equation, "m:a");
}

}  // namespace
