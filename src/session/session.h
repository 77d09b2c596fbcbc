#pragma once

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "platform/desktop.h"
#include "platform/http_client.h"
#include "platform/window_services.h"
#include "session/data_table.h"
#include "session/estimation_memory.h"
#include "session/estimation_results.h"
#include "session/loop_state.h"
#include "session/mersenne_twister.h"
#include "session/model_state.h"
#include "session/result.h"
#include "session/settings.h"
#include "session/statistics_table.h"
#include "session/teds_memory.h"
#include "session/weighting_state.h"

// All state of one running program. Command handlers are free functions `void Name(Session&)`
// that read `Args` and report failures through `Result`.
struct Session {
  Session(WindowServices& window, HttpClient& http, Desktop& desktop) : Window(window), Http(http), Desk(desktop) {}
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;

  std::vector<std::string> Args;
  Tresult Result;
  Settings settings;
  MersenneTwister Rng;  // std::mt19937's sequence

  std::string OutputHTML;
  bool SuppressOutput = false;

  DataTable Table;
  TSAD Stats;
  WeightingState Weighting;
  ModelState Model;
  EstimationResults Results;
  EstimationMemory Eds;
  TedsState Teds;
  TLO LoopState;
  bool SkipBootstrap = false;

  // True while the runner executes the terminal; file errors of the journal buttons are only
  // reported during a run.
  bool RunInProgress = false;
  // Esc during a run: the run ends before its next statement, loop turns included.
  bool StopRequested = false;

  WindowServices& Window;
  HttpClient& Http;
  Desktop& Desk;
};

// Every setting as a start leaves it: the initialisers of Settings, and output on. The seed is
// not among them: each start draws its own.
void RestoreDefaultSettings(Session& session);

// Sets the result record: the one way a handler reports a failure.
void SetError(Session& session, std::int32_t code, std::string text);
