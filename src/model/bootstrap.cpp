#include "model/bootstrap.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <deque>
#include <limits>
#include <mutex>
#include <thread>

#include "platform/event_pacer.h"
#include "session/random.h"
#include "session/session.h"

namespace {

constexpr int kNoPass = std::numeric_limits<int>::max();
// Draws are made this many at a time, then counted.
constexpr int kDrawChunk = 4096;

// A pass's m drawn weights, each at least the smallest weight w > 0, add up to at least m * w less
// a relative rounding error below m * 2^-53; from m * w >= 4 on no pass can fall below 2, and
// the sum (a random walk through all weights) is not needed.
bool DrawnWeightsReachTwo(const StackedProblem& problem) {
  double smallest = std::numeric_limits<double>::infinity();
  for (int t = 0; t < problem.Columns; ++t) {
    const double w = problem.W[t];
    if (!(w > 0.0) || !std::isfinite(w)) return false;
    smallest = std::min(smallest, w);
  }
  return problem.Columns * smallest >= 4.0;
}

// Count buffers travel from the drawing thread to the workers; a bounded number of them keeps
// memory flat however many passes there are.
struct Shared {
  std::mutex mutex;
  std::condition_variable work_ready;     // workers wait here
  std::condition_variable main_wakeup;    // the calling thread waits here
  std::deque<std::pair<int, int>> queue;  // (pass, buffer)
  std::vector<int> free_buffers;
  bool drawing_done = false;
  int finished = 0;
  int first_singular = kNoPass;
  bool stopped = false;  // Esc: the passes still queued are not solved
};

void Worker(Shared& shared, std::vector<PassCounts>& buffers, const StackedProblem& problem, CdfMode mode,
            BootstrapOutcome& outcome, int last_pass) {
  PassSample sample;
  for (;;) {
    int pass = 0, buffer = 0;
    {
      std::unique_lock lock(shared.mutex);
      shared.work_ready.wait(lock, [&] { return !shared.queue.empty() || shared.drawing_done; });
      if (shared.queue.empty()) return;
      std::tie(pass, buffer) = shared.queue.front();
      shared.queue.pop_front();
    }
    // A pass after a singular one would never have run.
    bool skip;
    {
      std::lock_guard lock(shared.mutex);
      skip = pass > shared.first_singular || shared.stopped;
    }
    if (!skip) BuildPassSample(problem, buffers[buffer], sample);
    buffers[buffer].Clear();
    {
      std::lock_guard lock(shared.mutex);
      shared.free_buffers.push_back(buffer);
    }
    shared.main_wakeup.notify_one();
    PassSolution solution;
    if (!skip) solution = SolvePass(sample, problem, mode);
    {
      std::lock_guard lock(shared.mutex);
      if (!skip) {
        if (solution.Singular && pass < shared.first_singular) shared.first_singular = pass;
        outcome.Replicates[pass] = std::move(solution.Beta);
        if (pass == last_pass) {
          outcome.FullIterations = solution.Iterations;
          outcome.FullLastStep = solution.LastStep;
        }
      }
      ++shared.finished;
    }
    shared.main_wakeup.notify_one();
  }
}

}  // namespace

BootstrapOutcome RunBootstrap(Session& session, const StackedProblem& problem, int pass_count, int threads) {
  if (threads <= 0) threads = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
  const int m = problem.Columns;
  const CdfMode mode = session.settings.CdfPrecise ? CdfMode::Exact : CdfMode::Tabulated;
  BootstrapOutcome outcome;
  outcome.Replicates.assign(static_cast<std::size_t>(pass_count), Txlist{});

  Shared shared;
  const int buffer_count = 2 * threads + 2;
  std::vector<PassCounts> buffers(static_cast<std::size_t>(buffer_count), PassCounts(m));
  for (int b = buffer_count - 1; b >= 0; --b) shared.free_buffers.push_back(b);

  std::vector<std::thread> workers;
  for (int i = 0; i < threads; ++i)
    workers.emplace_back(Worker, std::ref(shared), std::ref(buffers), std::cref(problem), mode, std::ref(outcome),
                         pass_count - 1);

  WindowServices& window = session.Window;
  int stepped = 0;
  EventPacer events(window);
  // Steps the bar for passes finished since the last call and lets window events run now and
  // then.
  auto keep_window_alive = [&](std::unique_lock<std::mutex>& lock, bool force) {
    const int finished = shared.finished;
    lock.unlock();
    for (; stepped < finished; ++stepped) window.StepProgress(WindowServices::Bar::Estimation);
    if (force)
      events.Flush();
    else
      events.Tick();
    lock.lock();
  };

  int too_few_pass = kNoPass;
  int issued = 0;
  const double* const weights = problem.W;
  const bool sum_weights = !DrawnWeightsReachTwo(problem);
  std::vector<std::uint32_t> draws(static_cast<std::size_t>(kDrawChunk));
  for (int pass = 0; pass < pass_count; ++pass) {
    int buffer;
    {
      std::unique_lock lock(shared.mutex);
      while (shared.free_buffers.empty()) {
        shared.main_wakeup.wait_for(lock, std::chrono::milliseconds(20));
        keep_window_alive(lock, false);
      }
      if (shared.first_singular != kNoPass) break;
      if (session.StopRequested) {
        shared.stopped = true;
        break;
      }
      buffer = shared.free_buffers.back();
      shared.free_buffers.pop_back();
    }
    PassCounts& counts = buffers[buffer];
    const bool full_sample = pass == pass_count - 1;
    double total = 0.0;
    for (int begin = 0; begin < m; begin += kDrawChunk) {
      const int size = std::min(kDrawChunk, m - begin);
      IntegerDraws(session, static_cast<std::uint32_t>(m), draws.data(), static_cast<std::size_t>(size));
      if (full_sample)
        for (int i = 0; i < size; ++i) draws[i] = static_cast<std::uint32_t>(begin + i);
      for (int i = 0; i < size; ++i) counts.Add(draws[i]);
      if (sum_weights)
        for (int i = 0; i < size; ++i) total += weights[draws[i]];
    }
    std::unique_lock lock(shared.mutex);
    if (sum_weights && total < 2) {
      too_few_pass = pass;
      shared.free_buffers.push_back(buffer);
      break;
    }
    shared.queue.emplace_back(pass, buffer);
    ++issued;
    lock.unlock();
    shared.work_ready.notify_one();
    lock.lock();
    keep_window_alive(lock, false);
  }
  {
    std::unique_lock lock(shared.mutex);
    shared.drawing_done = true;
    shared.work_ready.notify_all();
    while (shared.finished < issued) {
      shared.main_wakeup.wait_for(lock, std::chrono::milliseconds(20));
      keep_window_alive(lock, false);
      // Every pass is drawn; those not yet solved are not solved after a stop either.
      if (session.StopRequested) shared.stopped = true;
    }
  }
  for (auto& worker : workers) worker.join();
  {
    std::unique_lock lock(shared.mutex);
    keep_window_alive(lock, true);
  }

  if (shared.stopped)
    outcome.status = BootstrapOutcome::Status::Stopped;
  else if (shared.first_singular < too_few_pass)
    outcome.status = BootstrapOutcome::Status::Singular;
  else if (too_few_pass != kNoPass)
    outcome.status = BootstrapOutcome::Status::TooFewCases;
  return outcome;
}
