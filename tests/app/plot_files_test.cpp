/*
 * Tests WritePlotFiles and the plot output of a batch run. Each plot becomes a numbered PNG and
 * JSON pair in a folder that is created when missing, and the JSON equals PlotJson of the spec.
 * Each failure to create the folder or write a file makes the call return false and prints one
 * line per file to standard error.
 */
#include "app/plot_files.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include "app/batch_mode.h"
#include "plots/plot_json.h"

namespace {

// Builds a one-series spec whose kind and x title vary, so the two plots of a test differ in their
// JSON.
PlotSpec Spec(PlotSeries::Kind kind, const std::string& x_title) {
  PlotSpec spec;
  spec.title = "Plot";
  spec.x_title = x_title;
  spec.y_title = "density";
  spec.series.push_back({kind, "#008cff", "#ff8c00", 1.0, 0.9, {{1.0, 2.0}, {2.0, 3.0}}});
  return spec;
}

QByteArray ReadAll(const QString& path) {
  QFile file(path);
  // An unreadable file yields an empty array, which fails any comparison with expected non-empty
  // text.
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void WriteAll(const QString& path, const QByteArray& text) {
  QFile file(path);
  // An ASSERT in a void helper ends only the helper, so the calling test goes on after a failed
  // open.
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(text);
}

TEST(PlotFiles, PngAndJsonPerPlotInOrderOfOpening) {
  QTemporaryDir temp;
  const QString dir = temp.filePath("plots/deeper");  // created when missing
  const std::vector<PlotSpec> plots = {Spec(PlotSeries::Kind::Points, "first"), Spec(PlotSeries::Kind::Bars, "second")};
  ASSERT_TRUE(WritePlotFiles(dir.toStdString(), plots));
  EXPECT_EQ(QDir(dir).entryList(QDir::Files, QDir::Name),
            (QStringList{"plot-1.json", "plot-1.png", "plot-2.json", "plot-2.png"}));
  for (int k = 1; k <= 2; ++k) {
    const QString base = dir + "/plot-" + QString::number(k);
    EXPECT_EQ(ReadAll(base + ".json").toStdString(), PlotJson(plots[k - 1])) << k;
    const QImage image(base + ".png");
    EXPECT_FALSE(image.isNull()) << k;
    // 716x542 is twice the 358x271 window size.
    EXPECT_EQ(image.size(), QSize(716, 542)) << k;
  }
}

TEST(PlotFiles, FailuresNameTheirReason) {
  QTemporaryDir temp;
  const std::string root = temp.path().toStdString();
  WriteAll(temp.filePath("file"), "");
  // Directories with the output file names make both writes fail; the expected lines show the PNG
  // is tried first and the JSON is still tried after it.
  ASSERT_TRUE(QDir(temp.path()).mkpath("taken/plot-1.png"));
  ASSERT_TRUE(QDir(temp.path()).mkpath("taken/plot-1.json"));
  const std::pair<std::string, std::vector<std::string>> cases[] = {
      {root + "/file/plots", {"tavex: cannot create " + root + "/file/plots: Not a directory\n"}},
      {root + "/taken",
       {"tavex: cannot write " + root + "/taken/plot-1.png: Is a directory\n",
        "tavex: cannot write " + root + "/taken/plot-1.json: Is a directory\n"}},
  };
  for (const auto& [dir, lines] : cases) {
    testing::internal::CaptureStderr();
    EXPECT_FALSE(WritePlotFiles(dir, {Spec(PlotSeries::Kind::Points, "x")}));
    const std::string messages = testing::internal::GetCapturedStderr();
    std::string expected;
    for (const auto& line : lines) expected += line;
    EXPECT_EQ(messages, expected);
  }
}

TEST(PlotFiles, BatchRunWritesEveryPlotItOpened) {
  QTemporaryDir temp;
  WriteAll(temp.filePath("data.csv"), "a;b\n1;2\n2;Nan\n3;4\n");
  WriteAll(
      temp.filePath("run.tvx"),
      ("import " + temp.filePath("data.csv") + "\nscatterplot a b 0 0 1 1\nhistoplot nosuch\nhistoplot a\n").toUtf8());
  BatchOptions options;
  options.script = temp.filePath("run.tvx").toStdString();
  options.out = temp.filePath("out.html").toStdString();
  options.plots = temp.filePath("plots").toStdString();
  // RunBatch returns 0 although one statement of the script fails.
  ASSERT_EQ(RunBatch(options), 0);

  // The failing histoplot opened no window, so the histogram is plot 2.
  EXPECT_EQ(QDir(temp.filePath("plots")).entryList(QDir::Files, QDir::Name),
            (QStringList{"plot-1.json", "plot-1.png", "plot-2.json", "plot-2.png"}));
  // The Nan cell of column b comes out as null, and the numbers 0 0 1 1 after scatterplot a b add
  // a red line from 0,0 to 1,1.
  EXPECT_EQ(ReadAll(temp.filePath("plots/plot-1.json")).toStdString(),
            "{\"title\": \"Plot\", \"x_title\": \"a\", \"y_title\": \"b\", \"series\": ["
            "{\"kind\": \"points\", \"color\": \"#008cff\", \"points\": [[1, 2], [2, null], [3, 4]]}, "
            "{\"kind\": \"line\", \"color\": \"#ff0000\", \"points\": [[0, 0], [1, 1]]}]}\n");
  EXPECT_TRUE(ReadAll(temp.filePath("plots/plot-2.json")).contains("{\"kind\": \"bars\""));
  EXPECT_FALSE(QImage(temp.filePath("plots/plot-2.png")).isNull());
}

}  // namespace
