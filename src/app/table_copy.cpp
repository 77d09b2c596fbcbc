/*
 * Turns a QTextTable into plain cell strings and writes them out as tab-separated text or as a
 * small HTML table. TableCellTexts gives the rows in table order, and the other two functions take
 * those rows, one string list per row.
 */
#include "app/table_copy.h"

#include <QTextCursor>
#include <QTextTable>

#include "session/output_style.h"

QList<QStringList> TableCellTexts(const QTextTable& table) {
  QList<QStringList> rows;
  for (int r = 0; r < table.rows(); ++r) {
    QStringList cells;
    for (int c = 0; c < table.columns(); ++c) {
      const QTextTableCell cell = table.cellAt(r, c);
      QTextCursor cursor = cell.firstCursorPosition();
      // The cursor spans the cell from first to last position, so selectedText holds its whole
      // content, with breaks between paragraphs as U+2029.
      cursor.setPosition(cell.lastCursorPosition().position(), QTextCursor::KeepAnchor);
      QString text = cursor.selectedText();
      // Cells that do not wrap hold their blanks as no-break spaces, which a spreadsheet would
      // keep as part of the text.
      text.replace(QChar::ParagraphSeparator, ' ').replace(QChar::LineSeparator, ' ').replace(QChar::Nbsp, ' ');
      cells << text.trimmed();
    }
    rows << cells;
  }
  return rows;
}

QString TableAsTabText(const QList<QStringList>& rows) {
  QString text;
  for (const QStringList& cells : rows) {
    QStringList fields;
    // Tabs and line breaks inside a cell become blanks, so each row stays one line of fields;
    // every row, the last too, ends in a line feed.
    for (QString cell : cells) fields << cell.replace('\t', ' ').replace('\n', ' ').replace('\r', ' ');
    text += fields.join('\t') + '\n';
  }
  return text;
}

QString TableAsLightHtml(const QList<QStringList>& rows) {
  const QString cell_style = QString::fromUtf8(output_style::kLightCellStyle);
  QString html = "<table style=\"border-collapse: collapse;\">";
  for (const QStringList& cells : rows) {
    html += "<tr>";
    // Each cell's text is HTML-escaped and carries the same inline light style.
    for (const QString& cell : cells) html += "<td style=\"" + cell_style + "\">" + cell.toHtmlEscaped() + "</td>";
    html += "</tr>";
  }
  return html + "</table>";
}
