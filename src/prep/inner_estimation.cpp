/*
 * Saves the session's statement words and output switch when constructed, forces quiet runs
 * without bootstrap, and puts the words and output switch back when destroyed, while SkipBootstrap
 * ends as false.
 */
#include "prep/inner_estimation.h"

#include <utility>

#include "console/session.h"

InnerEstimationScope::InnerEstimationScope(Session& session)
    : session_(session), args_(session.Args), suppress_output_(session.SuppressOutput) {
  session.SuppressOutput = true;
  session.SkipBootstrap = true;
}

InnerEstimationScope::~InnerEstimationScope() {
  session_.SkipBootstrap = false;
  session_.SuppressOutput = suppress_output_;
  session_.Args = std::move(args_);
}
