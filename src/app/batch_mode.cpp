/*
 * Parses the command line and runs a script without a window. The script text goes into a headless
 * window's terminal, the terminal runner executes it, and the output HTML, journal lines and plots
 * are written to files or to standard output. StartSession first seeds from the steady clock, and
 * --seed, when given, then replaces that seed. SIGINT and SIGTERM are caught only while the runner
 * works, and they become a stop request through the window's event hook.
 */
#include "app/batch_mode.h"

#include <signal.h>

#include <chrono>
#include <csignal>
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>

#include "app/plot_files.h"
#include "console/runner.h"
#include "console/startup.h"
#include "platform/curl_http_client.h"
#include "platform/desktop.h"
#include "platform/headless_window_services.h"
#include "platform/text_file.h"
#include "session/random.h"
#include "session/session.h"

CommandLine ParseCommandLine(const std::vector<std::string>& arguments) {
  CommandLine line;
  // --reset-settings is accepted only as the sole argument; next to others it is reported as an
  // unknown argument.
  if (arguments == std::vector<std::string>{"--reset-settings"}) {
    line.reset_settings = true;
    return line;
  }
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    std::optional<std::string>* target = nullptr;
    // Every option, --batch included, takes the next argument as its value: "--batch s.txt --seed
    // 7" gives script "s.txt" and seed "7". An option given twice keeps its last value.
    if (argument == "--batch") {
      line.batch = true;
    } else if (argument == "--seed") {
      target = &line.options.seed;
    } else if (argument == "--out") {
      target = &line.options.out;
    } else if (argument == "--journal") {
      target = &line.options.journal;
    } else if (argument == "--plots") {
      target = &line.options.plots;
    } else {
      line.error = "unknown argument: " + argument;
      return line;
    }
    if (i + 1 >= arguments.size()) {
      line.error = argument + " needs a value";
      return line;
    }
    // Values are taken as they stand, so "--out --seed" makes "--seed" the output file name.
    const std::string& value = arguments[++i];
    if (target != nullptr)
      *target = value;
    else
      line.options.script = value;
  }
  // Options given without --batch, such as "--seed 5" alone, are an error.
  if (!line.batch && arguments.size() > 0) line.error = "options need --batch SCRIPT";
  if (line.options.seed) {
    std::uint32_t seed = 0;
    // The seed is validated here, which lets RunBatch ignore ReadSeed's result for options that
    // come from this parser.
    if (!ReadSeed(*line.options.seed, seed)) line.error = "--seed needs an integer, not " + *line.options.seed;
  }
  return line;
}

namespace {

bool ReadScript(const std::string& name, std::string& text) {
  if (name == "-") {
    // "-" reads all of standard input; empty input gives an empty script, not an error.
    text.assign(std::istreambuf_iterator<char>(std::cin), std::istreambuf_iterator<char>());
    return !std::cin.bad();
  }
  // Binary mode keeps the script's line ends exactly as they are in the file.
  std::ifstream file(name, std::ios::binary);
  if (!file) return false;
  std::ostringstream buffer;
  buffer << file.rdbuf();
  text = buffer.str();
  return !file.bad();
}

// SIGINT and SIGTERM during a run: the run stops as Esc stops it in the window, the files are
// written as far as it got, and the exit status tells which signal came (128 + its number). The
// handler goes back to the default after the first signal, so a second one ends the program at
// once.
volatile std::sig_atomic_t interrupted_by = 0;

// The handler only stores the signal number in a volatile sig_atomic_t; the runner's event hook
// acts on it later.
extern "C" void NoteInterrupt(int signal_number) { interrupted_by = signal_number; }

class InterruptGuard {
 public:
  InterruptGuard() {
    interrupted_by = 0;
    struct sigaction action {};
    action.sa_handler = NoteInterrupt;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESETHAND;
    // The previous actions are saved so the destructor can restore them once the run is over.
    sigaction(SIGINT, &action, &old_int_);
    sigaction(SIGTERM, &action, &old_term_);
  }
  ~InterruptGuard() {
    sigaction(SIGINT, &old_int_, nullptr);
    sigaction(SIGTERM, &old_term_, nullptr);
  }
  InterruptGuard(const InterruptGuard&) = delete;
  InterruptGuard& operator=(const InterruptGuard&) = delete;

 private:
  struct sigaction old_int_ {};
  struct sigaction old_term_ {};
};

}  // namespace

int RunBatch(const BatchOptions& options) {
  std::string script;
  if (!ReadScript(options.script, script)) {
    std::cerr << "tavex: cannot read script " << options.script << "\n";
    return 2;
  }

  HeadlessWindowServices window;
  CurlHttpClient http;
  RecordingDesktop desktop;
  Session session(window, http, desktop);
  // The steady clock's tick count, cut to 32 bits, is the default seed.
  const auto clock = std::chrono::steady_clock::now().time_since_epoch().count();
  StartSession(session, static_cast<std::uint32_t>(clock));
  if (options.seed) {
    std::uint32_t seed = 0;
    ReadSeed(*options.seed, seed);
    ApplySeed(session, seed);
  }

  // The script is handed over as terminal text, and RunTerminal executes it from there.
  window.SetTerminalText(script);
  {
    const InterruptGuard interrupts;
    // The runner lets events run at every line, loop turn, output and bootstrap pass: where the
    // window would see an Esc key.
    window.on_process_events = [&session] {
      if (interrupted_by != 0) RequestStop(session);
    };
    RunTerminal(session);
    // The hook is cleared inside the guard's block, so nothing requests a stop after the old
    // handlers are back.
    window.on_process_events = nullptr;
  }

  int status = 0;
  // The output is written even after an interrupt, holding whatever the run produced up to that
  // point.
  if (options.out) {
    if (const auto error = ReplaceTextFile(*options.out, session.OutputHTML)) {
      std::cerr << "tavex: cannot write " << *options.out << ": " << *error << "\n";
      status = 2;
    }
  } else {
    std::cout << session.OutputHTML;
    std::cout.flush();
  }
  if (options.journal) {
    std::string journal;
    for (const auto& line : window.journal) journal += line + "\n";
    if (const auto error = ReplaceTextFile(*options.journal, journal)) {
      std::cerr << "tavex: cannot write " << *options.journal << ": " << *error << "\n";
      status = 2;
    }
  }
  // A failed write sets status 2, but the remaining files are still attempted.
  if (options.plots && !WritePlotFiles(*options.plots, window.plots)) status = 2;
  // A signal overrides a file error: SIGINT (2) gives 130 even when a write failed.
  return interrupted_by != 0 ? 128 + interrupted_by : status;
}
