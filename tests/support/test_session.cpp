/*
 * TestSession wires a session to a test window, offline HTTP and a test desktop, and starts it
 * with a fixed seed. Run feeds scripts through the terminal, and Output returns the document
 * without its banner.
 */
#include "test_session.h"

#include "console/runner.h"
#include "console/startup.h"

TestSession::TestSession() : session(window, offline_http, desktop) { StartSession(session, 20261212u); }

void TestSession::Run(const std::string& script) {
  window.SetTerminalText(script);
  RunTerminal(session);
}

std::string TestSession::Output() const {
  const std::string banner = Banner();
  const std::string& document = session.OutputHTML;
  // rfind at 0 tests for a prefix. A document not starting with the banner, such as one after
  // clrscr, is returned whole.
  return document.rfind(banner, 0) == 0 ? document.substr(banner.size()) : document;
}
