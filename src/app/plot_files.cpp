/*
 * Writes one PNG and one JSON file for each plot into a folder created when needed, numbering them
 * from 1 in the vector's order. A failed write is reported and remembered in the result, but the
 * loop carries on with the remaining files.
 */
#include "app/plot_files.h"

#include <QByteArray>
#include <filesystem>
#include <iostream>

#include "app/plot_image.h"
#include "platform/text_file.h"
#include "plots/plot_json.h"

namespace {

bool WriteFile(const std::string& name, std::string_view bytes) {
  // An error message present in the result means the file was not written.
  const auto error = ReplaceTextFile(name, bytes);
  if (error) std::cerr << "tavex: cannot write " << name << ": " << *error << "\n";
  return !error;
}

}  // namespace

bool WritePlotFiles(const std::string& dir, const std::vector<PlotSpec>& plots) {
  std::error_code error;
  std::filesystem::create_directories(dir, error);
  if (error) {
    std::cerr << "tavex: cannot create " << dir << ": " << error.message() << "\n";
    return false;
  }
  bool ok = true;
  for (std::size_t k = 1; k <= plots.size(); ++k) {
    const std::string base = (std::filesystem::path(dir) / ("plot-" + std::to_string(k))).string();
    const QByteArray png = PlotPng(plots[k - 1]);
    // The call comes before `&& ok` so that every later file is still attempted after a failure.
    ok = WriteFile(base + ".png", std::string_view(png.constData(), static_cast<std::size_t>(png.size()))) && ok;
    ok = WriteFile(base + ".json", PlotJson(plots[k - 1])) && ok;
  }
  return ok;
}
