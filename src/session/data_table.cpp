#include "session/data_table.h"

#include "session/word_rules.h"

int FindName(const std::vector<std::string>& names, std::string_view name) {
  const std::string key = AsciiLower(TrimControl(name));
  for (std::size_t v = 0; v < names.size(); ++v) {
    const std::string& stored = names[v];
    if (stored.size() != key.size()) continue;
    if (AsciiLower(stored) == key) return static_cast<int>(v);
  }
  return -1;
}

std::string SanitizeName(std::string_view name) {
  std::string text(name);
  text = ReplaceEvery(text, " ", "_");
  text = ReplaceEvery(text, "(", "[");
  text = ReplaceEvery(text, ")", "]");
  text = ReplaceEvery(text, "-", "__");
  text = ReplaceEvery(text, "*", "\xC2\xB0");  // the degree sign; the byte filter below removes it again
  text = ReplaceEvery(text, "/", "\\");
  text = ReplaceEvery(text, "+", "&");
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    const auto code = static_cast<unsigned char>(c);
    if (code >= 32 && code <= 126) out.push_back(c);
  }
  return out;
}

Txlist CopyList(const Txlist& x) { return Txlist(x); }
