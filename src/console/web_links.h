#pragma once

struct Session;

// Opens the documentation page in the browser (`update`).
void OpenDocumentation(Session& session);

// F1 and the F1 panel: the documentation page; when it cannot be opened (offline, no browser),
// the help window with the reference that ships with the program, and a yellow line that says so.
void OpenDocumentationOrReference(Session& session);

// Commands.
void HomeCommand(Session& session);    // home TAVEX | home OSF
void UpdateCommand(Session& session);  // documentation page, then the program ends
