#pragma once

#include <optional>
#include <string>
#include <vector>

struct BatchOptions {
  std::string script;  // "-" reads standard input
  std::optional<std::string> seed;
  std::optional<std::string> out;
  std::optional<std::string> journal;
  std::optional<std::string> plots;
};

// The command line: nothing when the program should start its window; otherwise the batch
// options, or an error message for unusable arguments.
struct CommandLine {
  bool batch = false;
  bool reset_settings = false;  // the window starts with its first layout, zoom and questions
  BatchOptions options;
  std::string error;
};
CommandLine ParseCommandLine(const std::vector<std::string>& arguments);

inline constexpr const char* kUsage =
    "usage: tavex [--reset-settings]\n"
    "       tavex --batch SCRIPT [--seed N] [--out FILE] [--journal FILE] [--plots DIR]";

// Runs a script headless and writes its results; returns the exit status: 0, 2 when a file
// cannot be written, or 130 (SIGINT) or 143 (SIGTERM) when a signal stopped the run.
int RunBatch(const BatchOptions& options);
