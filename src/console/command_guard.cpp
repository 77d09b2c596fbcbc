/*
 * Runs one command handler and turns anything it throws into the session's error with code 1, so a
 * failing command ends only its own statement and the run goes on.
 */
#include "console/command_guard.h"

#include <new>
#include <stdexcept>
#include <string>

#include "session/data_table.h"
#include "session/session.h"
#include "session/word_rules.h"

void CallGuarded(Session& session, std::string_view word, CommandHandler handler) {
  // Built before the try, so every catch can use it; the word "loop" gives the prefix "[LOOP] ".
  const std::string command = "[" + AsciiUpper(word) + "] ";
  try {
    handler(session);
  } catch (const std::bad_alloc&) {
    SetError(session, 1, command + "not enough memory for this command!");
  } catch (const std::length_error&) {
    SetError(session, 1, command + "not enough memory for this command!");
  } catch (const std::exception& error) {
    SetError(session, 1, command + "internal error: " + error.what());
  } catch (...) {
    SetError(session, 1, command + "internal error");
  }
}
