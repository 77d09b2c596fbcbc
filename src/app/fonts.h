#pragma once

#include <QColor>
#include <QFont>

// The faces and colours of the window. The named faces are used where installed; each list
// ends in a monospaced face every Linux desktop has.
inline constexpr const char* kFixedFaces = "'Courier New', 'Liberation Mono', 'DejaVu Sans Mono', monospace";
inline const QColor kCream(255, 251, 240);

// Ubuntu Mono at 16 pixels, or the nearest monospaced face.
QFont TerminalFont();
