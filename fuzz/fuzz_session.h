#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/desktop.h"
#include "platform/headless_window_services.h"
#include "session/session.h"

// A fresh headless Session per input, started as the program starts with a fixed clock seed, so
// that every finding replays.
struct FuzzSession {
  FuzzSession();

  HeadlessWindowServices window;
  OfflineHttpClient offline_http;
  RecordingDesktop desktop;
  Session session;
};

// Moves into ./fuzz-scratch (made if missing), so that relative file names in an input (export,
// import) stay there. Call once from LLVMFuzzerInitialize.
void EnterScratchFolder();

// Stops the process (a finding) when the table breaks its invariants.
void CheckTableShape(const Session& session);

// Stops the process when the table holds more than the commands believe the machine has
// (kFuzzMemoryBytes): a command that sizes a table from its input must refuse it first.
void CheckTableFitsMemory(const Session& session);

// Stops the process when the output document is not valid UTF-8.
void CheckOutputIsUtf8(const Session& session);

// The memory the commands believe the machine has while fuzzing; see fuzz_session.cpp.
inline constexpr double kFuzzMemoryBytes = 16.0 * 1024 * 1024;
