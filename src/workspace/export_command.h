#pragma once

struct Session;

// export [NAME] [/SEP:C] [/QUOTES]: writes the data table as a CSV file, or as an SPSS (.sav,
// .zsav) or Stata (.dta) file with its value labels, chosen by the extension.
void ExportCommand(Session& session);
