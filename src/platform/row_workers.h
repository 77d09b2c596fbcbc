#pragma once

#include <condition_variable>
#include <cstddef>
#include <exception>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

// A few threads that share the rows of one long computation with the calling thread. Rows are
// handed out in chunks as threads become free, so a result must not depend on which thread
// ran a row: work writes per-row results, or per-worker tallies that the caller merges in a
// fixed order.
class RowWorkers {
 public:
  // `threads` in all, the calling thread included; 0 = one per core.
  explicit RowWorkers(int threads);
  ~RowWorkers();
  RowWorkers(const RowWorkers&) = delete;
  RowWorkers& operator=(const RowWorkers&) = delete;

  int Count() const { return static_cast<int>(threads_.size()) + 1; }

  using Work = std::function<void(std::size_t begin, std::size_t end, int worker)>;
  // Runs work over the rows [0, rows) in chunks of `chunk` rows; `worker` is 0 on the calling
  // thread and 1 .. Count()-1 elsewhere. The calling thread takes chunks too, and calls
  // between_chunks(rows finished) after each of its chunks, while it waits for the others and
  // once all rows are done, so that it can keep a window alive. An exception from work is
  // rethrown here.
  void Run(std::size_t rows, std::size_t chunk, const Work& work,
           const std::function<void(std::size_t)>& between_chunks);

 private:
  void Loop(int worker);
  // Takes and runs chunks of the current job until none is left (one chunk on the calling
  // thread); keeps the first exception for Run.
  void RunChunks(int worker);

  std::vector<std::thread> threads_;
  std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable done_;
  const Work* work_ = nullptr;
  std::size_t rows_ = 0;
  std::size_t chunk_ = 1;
  std::size_t next_ = 0;      // first row not yet handed out
  std::size_t finished_ = 0;  // rows done
  std::size_t generation_ = 0;
  int busy_ = 0;  // workers still inside the current job
  bool stop_ = false;
  std::exception_ptr error_;
};
