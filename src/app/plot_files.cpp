#include "app/plot_files.h"

#include <QString>
#include <filesystem>
#include <iostream>

#include "app/plot_image.h"
#include "platform/text_file.h"
#include "plots/plot_json.h"

bool WritePlotFiles(const std::string& dir, const std::vector<PlotSpec>& plots) {
  std::error_code error;
  std::filesystem::create_directories(dir, error);  // a failure shows in the writes below
  bool ok = true;
  for (std::size_t k = 1; k <= plots.size(); ++k) {
    const std::string base = (std::filesystem::path(dir) / ("plot-" + std::to_string(k))).string();
    if (!RenderPlotPng(plots[k - 1], QString::fromStdString(base + ".png"))) {
      std::cerr << "tavex: cannot write " << base << ".png\n";
      ok = false;
    }
    if (const auto error = WriteTextFile(base + ".json", PlotJson(plots[k - 1]))) {
      std::cerr << "tavex: cannot write " << base << ".json: " << *error << "\n";
      ok = false;
    }
  }
  return ok;
}
