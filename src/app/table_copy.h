#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class QTextTable;

// "Copy table" of the output pane: a result table as a spreadsheet and a word processor take it.

// The texts of the cells, row by row, as the pane shows them, without blanks around them.
QList<QStringList> TableCellTexts(const QTextTable& table);

// One line per row, the cells separated by tabs; a tab or line break inside a cell becomes a
// blank, so that every cell stays in its own spreadsheet cell.
QString TableAsTabText(const QList<QStringList>& rows);

// An HTML table, black on white with thin borders, holding the same texts.
QString TableAsLightHtml(const QList<QStringList>& rows);
