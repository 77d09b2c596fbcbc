// The data view over a table of 10 variables (every 20th value missing) and 1,000 or 100,000
// observations: opening the view and painting its first screen, catching up after a statement
// while open, and jumping to the last observation. The view asks only for the cells it shows;
// only the row header's bookkeeping grows with the number of observations.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTableView>
#include <cmath>
#include <string>

#include "app/data_table_model.h"
#include "app/data_view_window.h"
#include "test_session.h"
#include "window_bench_main.h"

namespace {

void Fill(Session& session, int observations, int variables) {
  DataTable& table = session.Table;
  table.ObsCount = observations;
  for (int v = 0; v < variables; ++v) {
    table.VarNames.push_back(std::string("v").append(std::to_string(v + 1)));
    Txlist column(static_cast<std::size_t>(observations));
    for (int i = 0; i < observations; ++i) column[i] = (i % 20 == v) ? std::nan("") : i * 0.37 + v / 3.0;
    table.Data.push_back(std::move(column));
  }
}

struct Table {
  explicit Table(int observations = 100000) { Fill(test.session, observations, 10); }
  TestSession test;
};

void BM_OpenAndPaint(benchmark::State& state) {
  Table table(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    DataViewWindow view(table.test.session);
    view.show();
    benchmark::DoNotOptimize(view.grab());
  }
}
BENCHMARK(BM_OpenAndPaint)->Arg(1000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_CatchUpAfterStatement(benchmark::State& state) {
  Table table(static_cast<int>(state.range(0)));
  DataViewWindow view(table.test.session);
  view.show();
  for (auto _ : state) {
    view.TableChanged();
    QCoreApplication::processEvents();
    benchmark::DoNotOptimize(view.grab());
  }
}
BENCHMARK(BM_CatchUpAfterStatement)->Arg(1000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(50);

void BM_JumpToLastObservation(benchmark::State& state) {
  Table table;
  DataViewWindow view(table.test.session);
  view.show();
  int row = 0;
  for (auto _ : state) {
    row = row == 0 ? 99999 : 0;
    view.Table()->scrollTo(view.Model()->index(row, 9));
    benchmark::DoNotOptimize(view.grab());
  }
}
BENCHMARK(BM_JumpToLastObservation)->Unit(benchmark::kMillisecond)->Iterations(50);

}  // namespace

int main(int argc, char** argv) { return RunWindowBenchmarks(argc, argv); }
