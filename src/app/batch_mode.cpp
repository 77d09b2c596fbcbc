#include "app/batch_mode.h"

#include <chrono>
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
  if (arguments == std::vector<std::string>{"--reset-settings"}) {
    line.reset_settings = true;
    return line;
  }
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    std::optional<std::string>* target = nullptr;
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
    const std::string& value = arguments[++i];
    if (target != nullptr)
      *target = value;
    else
      line.options.script = value;
  }
  if (!line.batch && arguments.size() > 0) line.error = "options need --batch SCRIPT";
  if (line.options.seed) {
    std::uint32_t seed = 0;
    if (!ReadSeed(*line.options.seed, seed)) line.error = "--seed needs an integer, not " + *line.options.seed;
  }
  return line;
}

namespace {

bool ReadScript(const std::string& name, std::string& text) {
  if (name == "-") {
    text.assign(std::istreambuf_iterator<char>(std::cin), std::istreambuf_iterator<char>());
    return !std::cin.bad();
  }
  std::ifstream file(name, std::ios::binary);
  if (!file) return false;
  std::ostringstream buffer;
  buffer << file.rdbuf();
  text = buffer.str();
  return !file.bad();
}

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
  const auto clock = std::chrono::steady_clock::now().time_since_epoch().count();
  StartSession(session, static_cast<std::uint32_t>(clock));
  if (options.seed) {
    std::uint32_t seed = 0;
    ReadSeed(*options.seed, seed);
    ApplySeed(session, seed);
  }

  window.SetTerminalText(script);
  RunTerminal(session);

  int status = 0;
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
  if (options.plots && !WritePlotFiles(*options.plots, window.plots)) status = 2;
  return status;
}
