#pragma once

#include <string>
#include <utility>
#include <vector>

#include "session/session.h"

enum class InnerEstimates { WithCurrentSettings, Quick };

// Around the model and estimation runs a command makes on its own: Args and SuppressOutput are
// kept as they were on entry, output is switched off, and both are put back on every path out of
// the scope. Quick asks every inner estimation to skip the bootstrap (granted by ESTIMATE only
// while "$bbc" is off) and leaves SkipBootstrap false afterwards; otherwise SkipBootstrap is
// restored. Errors set by the inner runs stay set for the runner to report.
class InnerRunScope {
 public:
  explicit InnerRunScope(Session& session, InnerEstimates estimates = InnerEstimates::WithCurrentSettings)
      : session_(session),
        args_(session.Args),
        suppress_output_(session.SuppressOutput),
        skip_bootstrap_on_exit_(estimates == InnerEstimates::Quick ? false : session.SkipBootstrap) {
    session.SuppressOutput = true;
    if (estimates == InnerEstimates::Quick) session.SkipBootstrap = true;
  }
  ~InnerRunScope() {
    session_.Args = std::move(args_);
    session_.SuppressOutput = suppress_output_;
    session_.SkipBootstrap = skip_bootstrap_on_exit_;
  }
  InnerRunScope(const InnerRunScope&) = delete;
  InnerRunScope& operator=(const InnerRunScope&) = delete;

 private:
  Session& session_;
  std::vector<std::string> args_;
  bool suppress_output_;
  bool skip_bootstrap_on_exit_;
};
