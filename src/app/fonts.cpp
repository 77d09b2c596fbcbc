#include "app/fonts.h"

QFont TerminalFont() {
  QFont font;
  // "Ubuntu Mono" alone falls back to a proportional face where it is missing.
  font.setFamilies({"Ubuntu Mono", "DejaVu Sans Mono", "Liberation Mono", "monospace"});
  font.setStyleHint(QFont::Monospace);
  font.setFixedPitch(true);
  font.setPixelSize(16);
  return font;
}
