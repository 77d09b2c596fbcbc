/*
 * Finds data files among dropped URLs by suffix, compared without regard to case, and builds the
 * import statement for the first one found. URLs that are not local files are skipped, and an
 * empty result means nothing matched.
 */
#include "app/dropped_files.h"

#include <QDir>
#include <QFileInfo>
#include <QMimeData>
#include <QUrl>

namespace {

const char* const kDataSuffixes[] = {"csv", "sav", "zsav", "por", "dta", "sas7bdat", "xpt"};

bool IsDataFile(const QString& path) {
  // Only the text after the last dot counts, so "data.csv.gz" gives "gz" and is rejected.
  const QString suffix = QFileInfo(path).suffix();
  for (const char* data_suffix : kDataSuffixes)
    if (suffix.compare(data_suffix, Qt::CaseInsensitive) == 0) return true;
  return false;
}

}  // namespace

QString DroppedDataFile(const QMimeData& data) {
  for (const QUrl& url : data.urls()) {
    if (!url.isLocalFile()) continue;
    // "//" would start a comment and a double quote would end the word.
    const QString path = QDir::cleanPath(url.toLocalFile());
    if (IsDataFile(path) && !path.contains('"')) return path;
  }
  return {};
}

QString ImportStatement(const QString& path) { return "import \"" + path + "\""; }
