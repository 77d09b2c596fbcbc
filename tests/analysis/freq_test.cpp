/*
 * Checks the freq command's HTML frequency tables through a test session. A table of cases sets
 * column x and, for weighted cases, a weighting column w, runs the statement and compares the
 * whole plain output. Further tests cover a weighting whose named variable is absent, with
 * FreqCommand called directly on preset Args, and the two argument errors.
 */
#include "analysis/freq.h"

#include <gtest/gtest.h>

#include "table_fixture.h"
#include "test_session.h"

namespace {

using namespace prep_test;

// Builds one body row of value, absolute count and relative share; numbers are written with a
// decimal comma, as in 0,333333333333333.
std::string Row(const std::string& value, const std::string& count, const std::string& share) {
  return "<tr><td>" + value + "</td><td>" + count + "</td><td>" + share + "</td></tr>";
}

TEST(Freq, Tables) {
  struct Case {
    const char* name;
    Txlist x;
    Txlist w;  // empty: weighting off
    std::string statement;
    std::string heading;
    std::string rows;
    std::string n;
  };
  // Closes the heading row after the variable's cell; every expected output is the heading, this
  // head, the case's rows and then the n row.
  const std::string head = "</b></td><td><b> [Abs freq] </b></td><td><b> [Rel freq] </b></td></tr>";
  // In the weighted case n is the sum of the listed counts, 2 + 2 = 4, so each of the two listed
  // values gets the share 2 / 4 = 0,5.
  const Case cases[] = {
      {"unweighted; the missing value is not counted",
       {2, 1, 2, NaN},
       {},
       "freq x",
       "Frequencies",
       Row("1", "1", "0,333333333333333") + Row("2", "2", "0,666666666666667"),
       "3"},
      {"the head shows the name as typed", {5}, {}, "freq X", "Frequencies", Row("5", "1", "1"), "1"},
      // Weights 0.5 and 1.5 on the two 1s; the missing weight drops the 2; 3's weights sum to 0.
      {"weighted",
       {1, 1, 2, 3, 3, 4},
       {0.5, 1.5, NaN, 1, -1, 2},
       "freq x",
       "Frequencies (weighted by w)",
       Row("1", "2", "0,5") + Row("4", "2", "0,5"),
       "4"},
      {"all missing", {NaN, NaN}, {}, "freq x", "Frequencies", Row("Nan", "Nan", "Nan"), "Nan"},
      {"all missing, weighted",
       {NaN, NaN},
       {1, 1},
       "freq x",
       "Frequencies (weighted by w)",
       Row("Nan", "Nan", "Nan"),
       "Nan"},
  };
  for (const Case& c : cases) {
    TestSession test;
    // w is always added so the table has two columns of equal length; for unweighted cases it
    // holds ones and is ignored, since weighting is only switched on below.
    SetTable(test.session, {{"x", c.x}, {"w", c.w.empty() ? Txlist(c.x.size(), 1.0) : c.w}});
    if (!c.w.empty()) WeightBy(test.session, "w");
    test.Run(c.statement);
    EXPECT_EQ(test.session.Result.LastError, 0) << c.name;
    // substr(5) drops "freq " and leaves the variable as typed, so the second case expects X, not
    // x, in the heading cell.
    const std::string variable = c.statement.substr(5);
    EXPECT_EQ(Plain(test.Output()), "<h3>" + c.heading + "</h3><br><table><tr><td><b>" + variable + head + c.rows +
                                        "<tr><td> n</td><td>" + c.n + "</td><td></td></tr></table><br><br>")
        << c.name;
  }
}

TEST(Freq, AWeightingNameThatFindsNothingCountsUnweighted) {
  TestSession test;
  SetTable(test.session, {{"x", {1, 1}}});
  // Weighting is switched on under the name "gone", which the one-column table lacks; the result
  // must still be the unweighted heading with 1 counted twice at share 1.
  test.session.Weighting = {true, 5, "gone"};
  test.session.Args = {"freq", "x"};
  FreqCommand(test.session);
  const std::string output = Plain(test.Output());
  // rfind from position 0 only matches at the start, so this checks that the output begins with
  // the unweighted heading.
  EXPECT_EQ(output.rfind("<h3>Frequencies</h3><br><table>", 0), 0u) << output;
  EXPECT_NE(output.find(Row("1", "2", "1")), std::string::npos) << output;
}

TEST(Freq, Errors) {
  // Each entry pairs a statement on a one-column table with the expected error number and message:
  // no variable gives 1, an unknown one gives 2.
  ExpectErrors({{"x", {1}}}, {
                                 {"freq", 1, "[FREQ] freq variable"},
                                 {"freq nosuch", 2, "[FREQ] variable does not exist!"},
                             });
}

}  // namespace
