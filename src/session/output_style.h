#pragma once

#include <string>

// The look of the output pane, shared by the pane and by saved output files so that a saved
// file opens in a web browser looking as it did on screen.
namespace output_style {

struct Rgb {
  int r, g, b;
};

inline constexpr Rgb kBackground{47, 47, 47};
inline constexpr Rgb kText{255, 251, 240};  // cream
// Where a face is missing the next one is taken; the last is always there.
inline constexpr const char* kFaces = "'DejaVu Sans', 'Liberation Sans', sans-serif";
inline constexpr const char* kFixedFaces = "'Courier New', 'Liberation Mono', 'DejaVu Sans Mono', monospace";
inline constexpr int kPointSize = 13;

// Rules for the document's own elements; the pane and the file set the page colours and face
// each in their own way. Cells get room on the right, or neighbouring numbers run together, and
// keep their text on one line: a long number broken in two reads as two numbers.
inline std::string ElementRules() {
  return std::string("td { padding-right: 12px; white-space: nowrap; } pre, tt, code { font-family: ") + kFixedFaces +
         "; }";
}

// The print-friendly look of "output SAVE file.html /LIGHT" and of a table copied for a word
// processor: black on white with thin cell borders. The pane's colours would not read on paper.
inline constexpr const char* kLightCellStyle =
    "border: 1px solid #808080; padding: 2px 6px; color: black; background-color: white;";

inline std::string LightPageRules() {
  return std::string("body { background-color: white; color: black; }\n") +
         "table { border-collapse: collapse; }\ntd { " + kLightCellStyle + " color: black !important; }\n" +
         "font[color=\"yellow\"] { color: #806000; }\nfont[color=\"cyan\"] { color: #006080; }\n" +
         "font[color=\"red\"] { color: #b00000; }";
}

}  // namespace output_style
