/*
 * Wraps the output document in a complete HTML page whose colours, fonts and rules come from
 * output_style, then writes it to a file. OutputSave reads the name and an optional /LIGHT from
 * the statement; a missing name is error 1 and a failed write is error 3.
 */
#include "console/output_file.h"

#include "platform/text_file.h"
#include "session/output.h"
#include "session/output_style.h"
#include "session/session.h"
#include "session/word_rules.h"

namespace {

// Formats a colour as a CSS function: the components 30, 30, 30 give "rgb(30, 30, 30)".
std::string Css(output_style::Rgb colour) {
  return "rgb(" + std::to_string(colour.r) + ", " + std::to_string(colour.g) + ", " + std::to_string(colour.b) + ")";
}

}  // namespace

std::string StandaloneOutputPage(std::string_view document, PageLook look) {
  using namespace output_style;
  std::string page =
      "<!DOCTYPE html>\n<html>\n<head>\n<meta charset=\"utf-8\">\n<title>Tavex output</title>\n<style>\n";
  page += "body { background-color: " + Css(kBackground) + "; color: " + Css(kText) + "; font-family: " + kFaces +
          "; font-size: " + std::to_string(kPointSize) + "pt; }\n";
  page += ElementRules() + "\n";
  // The light rules come after the element rules, so in CSS they win where both set the same
  // property with equal specificity.
  if (look == PageLook::Light) page += LightPageRules() + "\n";
  page += "</style>\n</head>\n<body>\n";
  page += document;
  page += "\n</body>\n</html>\n";
  return page;
}

std::optional<std::string> SaveOutputPage(Session& session, const std::string& name, PageLook look) {
  if (auto failure = ReplaceTextFile(name, StandaloneOutputPage(session.OutputHTML, look)))
    return "[OUTPUT] cannot save \"" + html::Text(name) + "\": " + *failure;
  // The page was built before this line is written, so the saved file does not hold the
  // confirmation.
  WriteOutput(session, "output saved to " + html::Text(name));
  // The confirmation is part of what counts as saved: it tells where the rest went.
  session.Window.OutputSaved();
  return std::nullopt;
}

void OutputSave(Session& session) {
  if (session.Args.size() < 3 || session.Args[2].empty()) {
    SetError(session, 1, "[OUTPUT] no file name: output SAVE file.html");
    return;
  }
  // Only a fourth word counts, in any letter case: "output SAVE a.html /light" gives the light
  // page, and any other fourth word gives the dark one.
  const bool light = session.Args.size() > 3 && AsciiUpper(session.Args[3]) == "/LIGHT";
  if (auto error = SaveOutputPage(session, session.Args[2], light ? PageLook::Light : PageLook::Dark))
    SetError(session, 3, *error);
}
