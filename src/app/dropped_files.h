#pragma once

#include <QString>

class QMimeData;

// The first local data file among dropped items (.csv, and the statistics packages' formats
// import reads), or an empty text when there is none.
QString DroppedDataFile(const QMimeData& data);

// The statement that imports `path`, as a person would type it.
QString ImportStatement(const QString& path);
