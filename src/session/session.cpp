/*
 * Records handler failures in the session's result record and resets settings with output
 * suppression.
 */
#include "session/session.h"

void SetError(Session& session, std::int32_t code, std::string text) {
  session.Result.LastError = code;
  session.Result.LastErrorText = std::move(text);
}

void RestoreDefaultSettings(Session& session) {
  session.settings = Settings{};
  session.SuppressOutput = false;
}
