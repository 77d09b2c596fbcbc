#pragma once

#include <cstddef>
#include <vector>

// Rules of reading an expression, shared by the text evaluator (on characters) and the
// parse-once compiler (on symbols), so that both read an expression the same way. Text is a
// std::string or a vector of symbols; a replace callback rewrites the tail of `out` and returns
// false to give up (the text is then left as it was).

// Innermost call first: every "$" starts a new candidate and shelves the one before; a completed
// call is replaced and the shelved candidate goes on as if the call had always been that text.
// This is the rescan-from-the-start rule in one pass. replace(out, dollar, open) sees the call
// from out[dollar] ("$") over out[open] ("(") to the last element (")").
template <typename Text, typename Replace>
bool ReplaceInnermostCalls(Text& text, Replace replace) {
  constexpr std::size_t kNone = static_cast<std::size_t>(-1);
  struct Candidate {
    std::size_t start;
    std::size_t name_end = kNone;
    int depth = 0;
    bool opened = false;
  };
  std::vector<Candidate> candidates;
  Text out;
  out.reserve(text.size());
  for (const auto c : text) {
    if (c == '$') {
      candidates.push_back({out.size()});
      out.push_back(c);
      continue;
    }
    out.push_back(c);
    if (candidates.empty()) continue;
    Candidate& top = candidates.back();
    if (c == '(') {
      if (top.depth == 0 && top.name_end == kNone) top.name_end = out.size() - 1;
      ++top.depth;
      top.opened = true;
    } else if (c == ')') {
      --top.depth;
      if (top.depth == 0 && top.opened) {
        if (!replace(out, top.start, top.name_end)) return false;
        candidates.pop_back();
      }
    }
  }
  text.swap(out);
  return true;
}

// Innermost group first, with the same rescan rule. replace(out, open) sees the group's inside
// from out[open + 1] to the end (the ")" is not in out).
template <typename Text, typename Replace>
bool ReplaceInnermostGroups(Text& text, Replace replace) {
  std::vector<std::size_t> opens;
  Text out;
  out.reserve(text.size());
  for (const auto c : text) {
    if (c == '(') {
      opens.push_back(out.size());
      out.push_back(c);
    } else if (c == ')' && !opens.empty()) {
      const std::size_t open = opens.back();
      opens.pop_back();
      if (!replace(out, open)) return false;
    } else {
      out.push_back(c);
    }
  }
  text.swap(out);
  return true;
}

inline bool IsOperator(int c) { return c == '+' || c == '-' || c == '*' || c == '/'; }

// Counts the nesting of a recursive reading while it lasts.
class DepthGuard {
 public:
  explicit DepthGuard(int& depth) : depth_(++depth) {}
  ~DepthGuard() { --depth_; }
  DepthGuard(const DepthGuard&) = delete;
  DepthGuard& operator=(const DepthGuard&) = delete;

 private:
  int& depth_;
};

// One of the four operators; anything else divides, as the operator scan leaves nothing else.
inline double ApplyOperator(double left, char op, double right) {
  switch (op) {
    case '+':
      return left + right;
    case '-':
      return left - right;
    case '*':
      return left * right;
    default:
      return left / right;
  }
}
