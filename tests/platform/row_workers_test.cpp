/*
 * Tests RowWorkers, a fixed pool of threads that splits a range of rows into chunks. Run hands
 * each chunk as [begin, end) with a worker index to the first callback and passes a finished-row
 * count to the second. The tests check four things: every row is handled exactly once, no chunk is
 * longer than the requested size, and progress never goes back and ends at the row count. An
 * exception thrown inside a chunk leaves Run, and the same pool then runs the next job.
 */
#include "platform/row_workers.h"

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <vector>

namespace {

TEST(RowWorkers, EveryRowOnceAndTheCallerKeptInformed) {
  // One thread and three threads cover both a lone worker and chunks running side by side.
  for (const int threads : {1, 3}) {
    RowWorkers workers(threads);
    EXPECT_EQ(workers.Count(), threads);
    // Two jobs in a row reuse the threads.
    for (const std::size_t rows : {std::size_t{1000}, std::size_t{7}}) {
      // Chunks can run on several threads at once, so each row's counter is atomic; a plain int
      // increment could lose counts.
      std::vector<std::atomic<int>> runs(rows);
      std::size_t last_report = 0;
      workers.Run(
          rows, 3,
          [&](std::size_t begin, std::size_t end, int worker) {
            EXPECT_LT(worker, threads);
            EXPECT_LE(end - begin, 3u);
            for (std::size_t r = begin; r < end; ++r) ++runs[r];
          },
          [&](std::size_t finished) {
            EXPECT_GE(finished, last_report);
            last_report = finished;
          });
      // A count of 0 means a row was skipped, and 2 means two chunks overlapped.
      for (std::size_t r = 0; r < rows; ++r) EXPECT_EQ(runs[r], 1) << "row " << r << ", " << threads << " threads";
      EXPECT_EQ(last_report, rows) << "the last report comes after every row";
    }
  }
}

TEST(RowWorkers, AnExceptionReachesTheCaller) {
  RowWorkers workers(2);
  auto fail_at_row_500 = [](std::size_t begin, std::size_t end, int) {
    // With chunks of 10 only the chunk [500, 510) throws, so the other chunks run normally.
    if (begin <= 500 && 500 < end) throw std::runtime_error("row 500");
  };
  EXPECT_THROW(workers.Run(1000, 10, fail_at_row_500, [](std::size_t) {}), std::runtime_error);
  // The threads are still there for the next job.
  std::atomic<std::size_t> done = 0;
  // done is atomic because chunks on both threads add to it.
  workers.Run(
      100, 10, [&](std::size_t begin, std::size_t end, int) { done += end - begin; }, [](std::size_t) {});
  EXPECT_EQ(done, 100u);
}

}  // namespace
