#pragma once

#include <string>
#include <utility>
#include <vector>

#include "console/session.h"

// Around the runs a command makes of other commands: keeps Args, SuppressOutput and
// SkipBootstrap as they were on entry, switches the output off, and puts all three back on every
// path out of the scope. Errors set by the inner runs stay set for the runner to report.
class InnerRunScope {
 public:
  explicit InnerRunScope(Session& session)
      : session_(session),
        args_(session.Args),
        suppress_output_(session.SuppressOutput),
        skip_bootstrap_(session.SkipBootstrap) {
    session.SuppressOutput = true;
  }
  ~InnerRunScope() {
    session_.Args = std::move(args_);
    session_.SuppressOutput = suppress_output_;
    session_.SkipBootstrap = skip_bootstrap_;
  }
  InnerRunScope(const InnerRunScope&) = delete;
  InnerRunScope& operator=(const InnerRunScope&) = delete;

 private:
  Session& session_;
  std::vector<std::string> args_;
  bool suppress_output_;
  bool skip_bootstrap_;
};
