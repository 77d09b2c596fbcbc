#pragma once

struct Session;

// Opens the documentation page in the browser (F1, the F1 panel, `update`).
void OpenDocumentation(Session& session);

// Commands.
void HomeCommand(Session& session);    // home TAVEX | home OSF
void UpdateCommand(Session& session);  // documentation page, then the program ends
