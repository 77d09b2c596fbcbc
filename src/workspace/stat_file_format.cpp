/*
 * Maps a file name's extension, in any letter case, to a statistical format.
 */
#include "workspace/stat_file_format.h"

#include "session/word_rules.h"

StatFormat StatFormatOf(std::string_view file_name) {
  // The last of '.', '/' or '\' is taken, so a dot in a directory, as in "d.x/file", is no
  // extension. Example: "Data.SAV" lowers to "sav" and gives Sav; "file." gives None.
  const std::size_t dot = file_name.find_last_of("./\\");
  if (dot == std::string_view::npos || file_name[dot] != '.') return StatFormat::None;
  const std::string extension = AsciiLower(file_name.substr(dot + 1));
  if (extension == "sav") return StatFormat::Sav;
  if (extension == "zsav") return StatFormat::Zsav;
  if (extension == "por") return StatFormat::Por;
  if (extension == "dta") return StatFormat::Dta;
  if (extension == "sas7bdat") return StatFormat::Sas7bdat;
  if (extension == "xpt") return StatFormat::Xpt;
  return StatFormat::None;
}
