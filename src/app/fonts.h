#pragma once

#include <QColor>
#include <QFont>

#include "console/output_style.h"

// The faces and colours of the window. The named faces are used where installed; each list
// ends in a monospaced face every Linux desktop has.
inline constexpr const char* kFixedFaces = output_style::kFixedFaces;
inline const QColor kCream(output_style::kText.r, output_style::kText.g, output_style::kText.b);

// Ubuntu Mono at 16 pixels, or the nearest monospaced face.
QFont TerminalFont();
