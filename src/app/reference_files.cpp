/*
 * Finds the Markdown reference shipped with the program: ReferenceFolders builds the candidate
 * folders from paths fixed at build time, and LoadReference reads from the first one that has
 * commands.md.
 */
#include "app/reference_files.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

namespace {

// An unreadable file gives an empty string, not the fallback text.
QString ReadFile(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return {};
  return QString::fromUtf8(file.readAll());
}

}  // namespace

QStringList ReferenceFolders() {
  // The first path is relative to the executable's folder and cleaned, so ".." parts collapse.
  return {QDir::cleanPath(QCoreApplication::applicationDirPath() + "/" + TAVEX_DOC_DIR_FROM_BIN),
          QStringLiteral(TAVEX_SOURCE_DOC_DIR)};
}

QString LoadReference(const QStringList& folders) {
  for (const QString& folder : folders) {
    const QDir dir(folder);
    if (!dir.exists("commands.md")) continue;
    QString text = ReadFile(dir.filePath("commands.md"));
    if (dir.exists("methods.md")) text += "\n\n" + ReadFile(dir.filePath("methods.md"));
    return text;
  }
  // Each searched folder is listed on its own bullet line.
  return "# Help\n\nThe command reference, commands.md, was not found in any of these folders:\n\n- " +
         folders.join("\n- ") + "\n";
}
