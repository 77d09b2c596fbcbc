// The survey data of examples/ ships also as survey.sav and survey.dta, so that the guide can
// show statistical files without anything from outside. They are the program's own export of
// survey.csv with the labels of survey.md; TAVEX_UPDATE_EXPECTED=1 writes them anew.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>

#include "temp_dir.h"
#include "test_session.h"

namespace {

const char* const kLabelSurvey = R"(import survey.csv
label exer 1 None 2 Some 3 Freq
label smoke 1 Never 2 Occas 3 Regul 4 Heavy
label male 0 Female 1 Male
label right_handed 0 Left 1 Right
label fold 1 "R on L" 2 "L on R" 3 Neither
label clap 1 Right 2 Left 3 Neither
label metric 0 Imperial 1 Metric
)";

// Names, values (missing equal to missing) and labels.
void ExpectSameTable(const DataTable& a, const DataTable& b, const std::string& what) {
  ASSERT_EQ(a.VarNames, b.VarNames) << what;
  ASSERT_EQ(a.ObsCount, b.ObsCount) << what;
  for (int v = 0; v < a.VarCount(); ++v) {
    for (int i = 0; i < a.ObsCount; ++i) {
      const double x = a.Data[v][i], y = b.Data[v][i];
      EXPECT_TRUE((std::isnan(x) && std::isnan(y)) || x == y) << what << " " << a.VarNames[v] << " row " << i;
    }
    ASSERT_EQ(a.LabelsOf(v).size(), b.LabelsOf(v).size()) << what << " " << a.VarNames[v];
    for (std::size_t k = 0; k < a.LabelsOf(v).size(); ++k) {
      EXPECT_EQ(a.LabelsOf(v)[k].Value, b.LabelsOf(v)[k].Value) << what;
      EXPECT_EQ(a.LabelsOf(v)[k].Text, b.LabelsOf(v)[k].Text) << what;
    }
  }
}

TEST(SurveyFiles, ShippedSavAndDtaAreTheOwnExportOfTheLabelledCsv) {
  const char* source = std::getenv("TAVEX_SOURCE_DIR");
  ASSERT_NE(source, nullptr);
  const std::filesystem::path examples = std::filesystem::path(source) / "examples";
  std::filesystem::current_path(examples);

  TestSession labelled;
  labelled.Run(kLabelSurvey);
  ASSERT_EQ(labelled.session.Result.LastError, 0) << labelled.session.Result.LastErrorText;
  ASSERT_EQ(labelled.session.Table.ObsCount, 237);

  TempDir dir;
  const bool update = std::getenv("TAVEX_UPDATE_EXPECTED") != nullptr;
  for (const std::string name : {"survey.sav", "survey.dta"}) {
    const std::string target = update ? (examples / name).string() : dir.File(name);
    labelled.Run("export " + target);
    ASSERT_EQ(labelled.session.Result.LastError, 0) << labelled.session.Result.LastErrorText;

    TestSession fresh, shipped;
    fresh.Run("import " + target);
    shipped.Run("import " + name);
    ASSERT_EQ(shipped.session.Result.LastError, 0) << name << ": " << shipped.session.Result.LastErrorText;
    ExpectSameTable(fresh.session.Table, labelled.session.Table, "own export of " + name);
    ExpectSameTable(shipped.session.Table, labelled.session.Table, "shipped " + name);
  }
}

}  // namespace
