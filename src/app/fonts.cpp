/*
 * Builds the shared monospaced font and sets widget colours. Each setter copies the widget's
 * palette, changes only the named roles and sets the copy back, so every other role keeps its
 * value.
 */
#include "app/fonts.h"

#include <QWidget>

QFont TerminalFont() {
  QFont font;
  // "Ubuntu Mono" alone falls back to a proportional face where it is missing.
  font.setFamilies({"Ubuntu Mono", "DejaVu Sans Mono", "Liberation Mono", "monospace"});
  font.setStyleHint(QFont::Monospace);
  font.setFixedPitch(true);
  // A pixel size rather than a point size, so the text measures the same number of pixels whatever
  // the screen's density.
  font.setPixelSize(16);
  return font;
}

void SetColour(QWidget* widget, QPalette::ColorRole role, const QColor& colour) {
  QPalette palette = widget->palette();
  palette.setColor(role, colour);
  widget->setPalette(palette);
}

void SetDarkPane(QWidget* widget, const QColor& text) {
  QPalette palette = widget->palette();
  palette.setColor(QPalette::Base, QColor(0, 0, 0));
  palette.setColor(QPalette::Text, text);
  widget->setPalette(palette);
}
