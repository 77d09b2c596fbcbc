// Appending to the output pane as the document grows: one append (a heading and a 20-row table,
// as a command writes it) with its scroll to the bottom and a round of pending events, measured
// after 0 to 2,000 tables are already in the pane.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <string>

#include "app/output_pane.h"
#include "console/startup.h"
#include "window_bench_main.h"

namespace {

std::string TableFragment(int k) {
  std::string html = "Table " + std::to_string(k) + "<table>";
  for (int row = 0; row < 20; ++row) {
    html += "<tr>";
    for (int column = 0; column < 4; ++column)
      html += "<td style=\"color: lime;\">" + std::to_string(k * 100 + row) + "," + std::to_string(column * 7 + 3) +
              "</td>";
    html += "</tr>";
  }
  return html + "</table><br>";
}

// The banner and `tables` tables: the output after so many commands.
std::string DocumentWithTables(int tables) {
  std::string document = Banner();
  for (int k = 0; k < tables; ++k) document += TableFragment(k);
  return document;
}

void BM_AppendAfterTables(benchmark::State& state) {
  const int tables = static_cast<int>(state.range(0));
  OutputPane pane;
  pane.resize(944, 540);
  pane.show();
  // The existing output is loaded at once (forcing its layout), then appended to.
  pane.ReplaceDocument(DocumentWithTables(tables));
  QCoreApplication::processEvents();
  int k = tables;
  for (auto _ : state) {
    pane.AppendFragment(TableFragment(k++));
    QCoreApplication::processEvents();
  }
  state.counters["tables"] = tables;
}
BENCHMARK(BM_AppendAfterTables)->Arg(0)->Arg(500)->Arg(1000)->Arg(2000)->Unit(benchmark::kMillisecond)->Iterations(50);

// For comparison: what every append would cost if it reloaded the whole document.
void BM_ReloadAfterTables(benchmark::State& state) {
  const int tables = static_cast<int>(state.range(0));
  OutputPane pane;
  pane.resize(944, 540);
  pane.show();
  std::string document = DocumentWithTables(tables);
  int k = tables;
  for (auto _ : state) {
    document += TableFragment(k++);
    pane.ReplaceDocument(document);
    QCoreApplication::processEvents();
  }
  state.counters["tables"] = tables;
}
BENCHMARK(BM_ReloadAfterTables)->Arg(500)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv) { return RunWindowBenchmarks(argc, argv); }
