#pragma once

#include "model/newton_solver.h"

struct Session;

struct BootstrapOutcome {
  enum class Status { Done, TooFewCases, Singular, Stopped };
  Status status = Status::Done;
  TVal Replicates;  // [pass][coefficient]; the last pass is the full sample
  int FullIterations = 0;
  double FullLastStep = 0.0;
};

// The passes of one estimation. Every pass draws m integers in 0 .. m-1 on the calling thread,
// in pass order (the last pass draws them too and then takes every column once), so the draws
// follow the generator contract whatever the number of threads. The passes are solved on
// `threads` worker threads (0 = one per core); each result lands in its pass's row, so the
// results are bit-identical for any thread count. While it waits the calling thread lets window
// events run and steps the estimation progress bar once per finished pass.
//
// A pass whose drawn weights add up to less than 2 (TooFewCases) or whose iteration matrix is
// singular (Singular) ends the run as it would end a run of one pass after another: the earliest
// such pass decides. A stop asked for while the window's events run (Esc: session.StopRequested)
// ends it before the next pass is drawn (Stopped); the replicates are then incomplete.
BootstrapOutcome RunBootstrap(Session& session, const StackedProblem& problem, int pass_count, int threads);
