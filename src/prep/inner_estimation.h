#pragma once

#include <string>
#include <vector>

struct Session;

// Scope of the estimations that scale and impute run on their own: the statement words and the
// output switch are saved, output is suppressed and quick estimates without bootstrap are asked
// for (granted by ESTIMATE only while "$bbc" is off). Everything is put back when the scope
// ends, on every path. Errors set by the inner runs stay set.
class InnerEstimationScope {
 public:
  explicit InnerEstimationScope(Session& session);
  ~InnerEstimationScope();
  InnerEstimationScope(const InnerEstimationScope&) = delete;
  InnerEstimationScope& operator=(const InnerEstimationScope&) = delete;

 private:
  Session& session_;
  std::vector<std::string> args_;
  bool suppress_output_;
};
