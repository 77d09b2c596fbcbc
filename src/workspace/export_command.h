#pragma once

struct Session;

// export [NAME]: writes the data table as a CSV file.
void ExportCommand(Session& session);
