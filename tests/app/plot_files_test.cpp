#include "app/plot_files.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include "plots/plot_json.h"

namespace {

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
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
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
    EXPECT_EQ(image.size(), QSize(716, 542)) << k;
  }
}

TEST(PlotFiles, UnwritableFolderIsReported) {
  QTemporaryDir temp;
  const QString blocker = temp.filePath("file");
  QFile file(blocker);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.close();
  testing::internal::CaptureStderr();
  EXPECT_FALSE(WritePlotFiles((blocker + "/plots").toStdString(), {Spec(PlotSeries::Kind::Points, "x")}));
  const std::string messages = testing::internal::GetCapturedStderr();
  EXPECT_NE(messages.find("tavex: cannot write " + (blocker + "/plots/plot-1.png").toStdString()), std::string::npos);
  EXPECT_NE(messages.find("plot-1.json"), std::string::npos);
}

}  // namespace
