#pragma once

#include <QString>
#include <QStringList>

// Where the reference that ships with the program is looked for, in this order: the
// documentation folder of an installed program (beside its bin folder), then the docs/ folder of
// the source tree it was built from.
QStringList ReferenceFolders();

// The Markdown the help window shows: commands.md of the first folder that has it, followed by
// methods.md of the same folder when that exists; a short explanation when no folder has it.
QString LoadReference(const QStringList& folders);
