#pragma once

#include <optional>
#include <string>
#include <string_view>

struct Session;

enum class PageLook { Dark, Light };

// The output document as a complete HTML page with the pane's dark look, or the light one for
// printing.
std::string StandaloneOutputPage(std::string_view document, PageLook look = PageLook::Dark);

// Saves the output document as that page under `name` (relative names are relative to the
// working folder, as for import and export) and writes a confirmation line. Written through
// ReplacingFileWriter, so a failure never leaves a partly written file where the old one was.
// Returns the error text, or nothing on success.
std::optional<std::string> SaveOutputPage(Session& session, const std::string& name, PageLook look = PageLook::Dark);

// "output SAVE file.html [/LIGHT]".
void OutputSave(Session& session);
