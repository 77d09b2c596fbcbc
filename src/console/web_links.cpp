/*
 * Opens web pages through the session's desktop service. When OpenUrl reports failure for the
 * documentation page, the help window and a note stand in for it.
 */
#include "console/web_links.h"

#include "platform/addresses.h"
#include "session/data_table.h"
#include "session/output.h"
#include "session/session.h"
#include "session/word_rules.h"

void OpenDocumentation(Session& session) { session.Desk.OpenUrl(addresses::kDocumentation); }

void OpenDocumentationOrReference(Session& session) {
  if (session.Desk.OpenUrl(addresses::kDocumentation)) return;
  session.Window.ShowHelp("");
  WriteOutput(session, html::Note("The documentation page could not be opened: the help window shows the reference "
                                  "that ships with Tavex."));
}

void HomeCommand(Session& session) {
  // Without a second word nothing opens; the word is upper-cased, so "home osf" works, and any
  // other word opens nothing.
  if (session.Args.size() < 2) return;
  const std::string page = AsciiUpper(session.Args[1]);
  if (page == "TAVEX")
    session.Desk.OpenUrl(addresses::kHome);
  else if (page == "OSF")
    session.Desk.OpenUrl(addresses::kOsf);
}

void UpdateCommand(Session& session) {
  OpenDocumentation(session);
  session.Window.RequestTermination();
}
