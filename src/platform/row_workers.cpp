/*
 * Hands out the chunks of one row range, under one mutex, to the pool threads and to the calling
 * thread. Run publishes a job and bumps generation_. Each Loop then runs RunChunks once for that
 * generation, and the last worker to leave signals done_. The caller runs one chunk at a time
 * between between_chunks calls, polls until busy_ is zero, then rethrows the first exception.
 */
#include "platform/row_workers.h"

#include <algorithm>
#include <chrono>

RowWorkers::RowWorkers(int threads) {
  // hardware_concurrency may report 0, hence the floor of 1. Index 0 is the caller, so a request
  // for 4 starts workers 1 to 3.
  if (threads <= 0) threads = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
  for (int worker = 1; worker < threads; ++worker) threads_.emplace_back(&RowWorkers::Loop, this, worker);
}

RowWorkers::~RowWorkers() {
  {
    std::lock_guard lock(mutex_);
    stop_ = true;
  }
  wake_.notify_all();
  for (std::thread& thread : threads_) thread.join();
}

void RowWorkers::RunChunks(int worker) {
  std::unique_lock lock(mutex_);
  // After a failure no new chunk starts, though chunks already running still finish.
  while (next_ < rows_ && !error_) {
    const std::size_t begin = next_;
    const std::size_t end = std::min(rows_, begin + chunk_);
    next_ = end;
    // The lock is released while work runs, so others can claim chunks.
    lock.unlock();
    try {
      (*work_)(begin, end, worker);
    } catch (...) {
      lock.lock();
      if (!error_) error_ = std::current_exception();
      return;
    }
    lock.lock();
    finished_ += end - begin;
    if (worker == 0) return;  // the calling thread looks after the window between its chunks
  }
}

void RowWorkers::Loop(int worker) {
  std::size_t seen = 0;
  std::unique_lock lock(mutex_);
  for (;;) {
    // A wake without a new generation goes back to waiting, so each worker joins each job only
    // once.
    wake_.wait(lock, [&] { return stop_ || generation_ != seen; });
    if (stop_) return;
    seen = generation_;
    lock.unlock();
    RunChunks(worker);
    lock.lock();
    if (--busy_ == 0) done_.notify_one();
  }
}

void RowWorkers::Run(std::size_t rows, std::size_t chunk, const Work& work,
                     const std::function<void(std::size_t)>& between_chunks) {
  // A chunk of 0 would never advance the loops below.
  chunk = std::max<std::size_t>(chunk, 1);
  // One chunk is not worth waking anyone for.
  if (threads_.empty() || rows <= chunk) {
    // For example, 10 rows in chunks of 4 run [0,4), [4,8) and [8,10), with between_chunks(4), (8)
    // and (10).
    for (std::size_t begin = 0; begin < rows; begin += chunk) {
      const std::size_t end = std::min(rows, begin + chunk);
      work(begin, end, 0);
      between_chunks(end);
    }
    return;
  }
  {
    std::lock_guard lock(mutex_);
    work_ = &work;
    rows_ = rows;
    chunk_ = chunk;
    next_ = 0;
    finished_ = 0;
    error_ = nullptr;
    // busy_ is set before any worker wakes, so an early finisher cannot bring it to zero too soon.
    busy_ = static_cast<int>(threads_.size());
    ++generation_;
  }
  wake_.notify_all();

  std::unique_lock lock(mutex_);
  while (next_ < rows_ && !error_) {
    lock.unlock();
    RunChunks(0);
    lock.lock();
    const std::size_t finished = finished_;
    lock.unlock();
    between_chunks(finished);
    lock.lock();
  }
  while (busy_ > 0) {
    // The timeout keeps between_chunks running while the caller waits, even without a notify.
    done_.wait_for(lock, std::chrono::milliseconds(20));
    const std::size_t finished = finished_;
    lock.unlock();
    between_chunks(finished);
    lock.lock();
  }
  // The work reference is dropped only after every worker has left the job.
  work_ = nullptr;
  if (error_) std::rethrow_exception(error_);
  const std::size_t finished = finished_;
  lock.unlock();
  between_chunks(finished);
}
