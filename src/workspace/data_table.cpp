/*
 * Text helpers for variable names. They map ASCII letter case, trim blanks and control bytes, look
 * a name up in a list without regard to case, and sanitise a read name into one the table stores.
 */
#include "workspace/data_table.h"

namespace {

// Builds a new string with `to` in place of each non-overlapping `from`, then swaps it in. The
// search resumes after each replaced match, so a `to` that contains `from` is not replaced again.
void ReplaceAll(std::string& text, std::string_view from, std::string_view to) {
  std::string out;
  out.reserve(text.size());
  std::size_t start = 0;
  for (std::size_t pos; (pos = text.find(from, start)) != std::string::npos; start = pos + from.size()) {
    out.append(text, start, pos - start);
    out.append(to);
  }
  out.append(text, start, std::string::npos);
  text.swap(out);
}

}  // namespace

std::string AsciiLower(std::string_view text) {
  std::string out(text);
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return out;
}

std::string AsciiUpper(std::string_view text) {
  std::string out(text);
  for (char& c : out)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return out;
}

std::string_view TrimControl(std::string_view text) {
  // Every byte up to 32 counts as space, so tabs, CR and other control bytes are trimmed. Bytes of
  // 128 and above compare higher as unsigned and are kept.
  auto is_space = [](char c) { return static_cast<unsigned char>(c) <= 32; };
  while (!text.empty() && is_space(text.front())) text.remove_prefix(1);
  while (!text.empty() && is_space(text.back())) text.remove_suffix(1);
  return text;
}

// Only the searched name is trimmed; stored names are compared as they are, after lowering. The
// size check skips most names before a lowered copy is made. Gives the first match, or -1.
int FindName(const std::vector<std::string>& names, std::string_view name) {
  const std::string key = AsciiLower(TrimControl(name));
  for (std::size_t v = 0; v < names.size(); ++v) {
    const std::string& stored = names[v];
    if (stored.size() != key.size()) continue;
    if (AsciiLower(stored) == key) return static_cast<int>(v);
  }
  return -1;
}

// Example: "a-b (x)" becomes "a__b_[x]". After the replacements, every byte outside 32..126 is
// dropped. That removes UTF-8 letters and both bytes "*" was turned into, so a "*" vanishes.
std::string SanitizeName(std::string_view name) {
  std::string text(name);
  ReplaceAll(text, " ", "_");
  ReplaceAll(text, "(", "[");
  ReplaceAll(text, ")", "]");
  ReplaceAll(text, "-", "__");
  ReplaceAll(text, "*", "\xC2\xB0");  // the degree sign; the byte filter below removes it again
  ReplaceAll(text, "/", "\\");
  ReplaceAll(text, "+", "&");
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    const auto code = static_cast<unsigned char>(c);
    if (code >= 32 && code <= 126) out.push_back(c);
  }
  return out;
}

Txlist CopyList(const Txlist& x) { return Txlist(x); }
