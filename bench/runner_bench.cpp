// Long scripts through the runner in a headless session, as batch mode runs them: every line a
// comment, or every line a statement. The time per line must not grow with the script's length.
#include <benchmark/benchmark.h>

#include <string>

#include "test_session.h"

namespace {

std::string Script(int lines, const std::string& line) {
  std::string text;
  text.reserve(static_cast<std::size_t>(lines) * (line.size() + 1));
  for (int k = 0; k < lines; ++k) text += line + "\n";
  return text;
}

void RunScript(benchmark::State& state, const std::string& line) {
  const auto lines = static_cast<int>(state.range(0));
  const std::string script = Script(lines, line);
  for (auto _ : state) {
    state.PauseTiming();
    TestSession test;
    state.ResumeTiming();
    test.Run(script);
    benchmark::DoNotOptimize(test.window.journal.size());
  }
  state.SetItemsProcessed(state.iterations() * lines);
}

void BM_CommentLines(benchmark::State& state) { RunScript(state, "// a note that runs nothing"); }
void BM_SettingLines(benchmark::State& state) { RunScript(state, "$replnum 100"); }

}  // namespace

BENCHMARK(BM_CommentLines)->Arg(10'000)->Arg(40'000)->Arg(100'000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SettingLines)->Arg(10'000)->Arg(40'000)->Arg(100'000)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
