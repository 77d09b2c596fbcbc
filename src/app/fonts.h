#pragma once

#include <QColor>
#include <QFont>
#include <QPalette>

#include "session/output_style.h"

class QWidget;

// The faces and colours of the window.
inline const QColor kCream(output_style::kText.r, output_style::kText.g, output_style::kText.b);

// Ubuntu Mono at 16 pixels, or the nearest monospaced face.
QFont TerminalFont();

// One role of the widget's palette.
void SetColour(QWidget* widget, QPalette::ColorRole role, const QColor& colour);

// Text of the given colour on black, as the terminal, the journal and the lists show it.
void SetDarkPane(QWidget* widget, const QColor& text);
