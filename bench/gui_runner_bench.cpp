// Long scripts run in the main window (offscreen), as Ctrl+Enter runs them: every line a comment,
// or every line a statement. Each line passes through the terminal, the journal and the run's
// progress bar; the time per line must not grow with the script's length.
#include <benchmark/benchmark.h>

#include <QPlainTextEdit>
#include <string>

#include "app/desktop_app.h"
#include "app/main_window.h"
#include "platform/desktop.h"
#include "platform/http_client.h"
#include "window_bench_main.h"

namespace {

QString Script(int lines, const std::string& line) {
  std::string text;
  for (int k = 0; k < lines; ++k) text += line + "\n";
  return QString::fromStdString(text);
}

void RunInWindow(benchmark::State& state, const std::string& line) {
  const auto lines = static_cast<int>(state.range(0));
  const QString script = Script(lines, line);
  for (auto _ : state) {
    state.PauseTiming();
    OfflineHttpClient http;
    RecordingDesktop desktop;
    Workbench bench(http, http, desktop);
    bench.Start(20261212u);
    bench.Window().show();
    bench.Window().Memo1->setPlainText(script);
    state.ResumeTiming();
    bench.Window().Run();
    benchmark::DoNotOptimize(bench.Window().Memo2->blockCount());
  }
  state.SetItemsProcessed(state.iterations() * lines);
}

void BM_WindowCommentLines(benchmark::State& state) { RunInWindow(state, "// a note that runs nothing"); }
void BM_WindowSettingLines(benchmark::State& state) { RunInWindow(state, "$replnum 100"); }

}  // namespace

BENCHMARK(BM_WindowCommentLines)->Arg(10'000)->Arg(40'000)->Arg(100'000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_WindowSettingLines)->Arg(10'000)->Arg(40'000)->Arg(100'000)->Unit(benchmark::kMillisecond)->Iterations(1);

int main(int argc, char** argv) { return RunWindowBenchmarks(argc, argv); }
