// A model copies cases from rows of the data table; once a command has replaced, reordered,
// dropped or added rows, row i is no longer case i, whatever the row count says.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <string>

#include "model_fixtures.h"
#include "session/number_text.h"
#include "temp_dir.h"
#include "test_session.h"
#include "workspace/registry.h"

namespace {

const std::string kChangedNote =
    "<font color=\"yellow\">Note: The data table has changed since the model was constructed. The fit measures "
    "refer to the cases of the model; residuals and predictions are not written. To update the model, <i>estimate "
    "/DREF</i> can be used.</font><br>";

void WriteCsv(const std::string& path, const TVal& columns, bool reversed) {
  std::ofstream file(path, std::ios::binary);
  file << "y;x\n";
  const std::size_t n = columns[0].size();
  for (std::size_t k = 0; k < n; ++k) {
    const std::size_t i = reversed ? n - 1 - k : k;
    file << FormatNumber(columns[0][i], ',') << ';' << FormatNumber(columns[1][i], ',') << '\n';
  }
}

TEST(TableIdentity, AChangedTableWithTheSameRowCountIsNotTakenForTheModelsRows) {
  TempDir dir;
  const TVal columns = model_fixtures::OrdinalData(200, 1, 3);
  WriteCsv(dir.File("a.csv"), columns, false);
  WriteCsv(dir.File("b.csv"), columns, true);
  const std::string model = "$bbc 0\nimport " + dir.File("a.csv") + "\nmodel y x\n$seed 5\n";

  // The fit on the table the model was built from.
  TestSession unchanged;
  unchanged.session.SkipBootstrap = true;
  unchanged.Run(model + "estimate /RES:r");
  const double r2p = unchanged.session.Results.LastR2P;
  ASSERT_GT(r2p, 0.2);
  ASSERT_GE(FindVariable(unchanged.session, "r"), 0);

  // The same 200 rows in reverse order; rows dropped and added back, or expanded, to the same count.
  const std::string changes[] = {
      "import " + dir.File("b.csv"),
      "cdrop y 1\ncadd " + std::to_string(static_cast<int>(std::count(columns[0].begin(), columns[0].end(), 1.0))),
      // The first case twice, the last one gone.
      "compute c 1+$IS($I();=;1)-$IS($I();=;200)\nexpand c",
  };
  for (const std::string& change : changes) {
    TestSession test;
    test.session.SkipBootstrap = true;
    test.Run(model + change);
    ASSERT_EQ(test.session.Table.ObsCount, 200) << change;
    test.session.OutputHTML.clear();
    test.Run("estimate /RES:r");
    EXPECT_NE(test.Output().find(kChangedNote), std::string::npos) << change;
    EXPECT_EQ(test.session.Results.LastR2P, r2p) << change << ": the fit is over the model's own cases";
    EXPECT_EQ(FindVariable(test.session, "r"), -1) << change << ": no residual reaches another case";
  }

  // A command that leaves the rows as they were changes nothing.
  TestSession same;
  same.session.SkipBootstrap = true;
  same.Run(model + "cdrop y 99\ncadd 0\ncompute z x*2\nestimate /RES:r");
  EXPECT_EQ(same.Output().find("has changed"), std::string::npos);
  EXPECT_GE(FindVariable(same.session, "r"), 0);
}

}  // namespace
