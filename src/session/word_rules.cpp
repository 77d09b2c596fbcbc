/*
 * Implements the command language's word rules on plain byte strings. A line is split at its
 * comment, ProtectQuotedBlanks swaps blanks inside quotes for the protected-blank marker, and
 * SplitAtBlanks splits at the remaining blanks and restores the marker in each word, so a quoted
 * name with blanks stays one word. The other helpers join, clean up and case-fold words.
 */
#include "session/word_rules.h"

#include "session/data_table.h"

LineParts SplitComment(std::string_view line) {
  // The first "//" counts even inside double quotes, since quotes are not looked at here.
  const std::size_t p = line.find("//");
  if (p == std::string_view::npos) return {std::string(line), {}};
  return {std::string(line.substr(0, p)), std::string(line.substr(p))};
}

std::string ProtectQuotedBlanks(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  bool quoted = false;
  for (char c : text) {
    // The quote is toggled before the blank test and kept in the output, so a blank right after a
    // closing quote splits words again.
    if (c == '"') quoted = !quoted;
    if (c == ' ' && quoted)
      out.append(kProtectedBlank);
    else
      out.push_back(c);
  }
  return out;
}

std::string UnprotectBlanks(std::string_view text) { return ReplaceEvery(text, kProtectedBlank, " "); }

std::vector<std::string> SplitAtBlanks(std::string_view text) {
  std::vector<std::string> words;
  std::size_t start = 0;
  while (true) {
    const std::size_t pos = text.find(' ', start);
    // The marker is restored only after splitting, so after ProtectQuotedBlanks the text "\"a b\"
    // c" gives the words "\"a b\"" and "c".
    words.push_back(
        UnprotectBlanks(text.substr(start, pos == std::string_view::npos ? std::string_view::npos : pos - start)));
    if (pos == std::string_view::npos) break;
    start = pos + 1;
  }
  return words;
}

std::vector<std::string> RemoveEmptyWords(std::vector<std::string> words) {
  // std::erase_if keeps the order of the remaining words.
  std::erase_if(words, [](const std::string& word) { return word.empty(); });
  return words;
}

std::string JoinWords(const std::vector<std::string>& words, std::string_view separator) {
  std::string out;
  for (std::size_t i = 0; i < words.size(); ++i) {
    if (i > 0) out.append(separator);
    out.append(words[i]);
  }
  return out;
}

void StripLastWordQuotes(std::vector<std::string>& words) {
  if (words.empty()) return;
  std::string& last = words.back();
  // A last word that is a single quote character loses it and becomes empty; the second test then
  // finds nothing.
  if (!last.empty() && last.front() == '"') last.erase(0, 1);
  if (!last.empty() && last.back() == '"') last.pop_back();
}

std::string ReplaceEvery(std::string_view text, std::string_view from, std::string_view to) {
  if (from.empty()) return std::string(text);
  std::string out;
  std::size_t start = 0;
  // Matches are found left to right and never overlap: "aaa" with "aa" replaced by "x" gives "xa".
  for (std::size_t pos; (pos = text.find(from, start)) != std::string_view::npos; start = pos + from.size()) {
    out.append(text.substr(start, pos - start));
    out.append(to);
  }
  out.append(text.substr(start));
  return out;
}

std::vector<std::string> SplitAt(std::string_view text, char separator) {
  std::vector<std::string> pieces;
  std::size_t start = 0;
  for (std::size_t pos; (pos = text.find(separator, start)) != std::string_view::npos; start = pos + 1)
    pieces.emplace_back(text.substr(start, pos - start));
  // The piece after the last separator is always added, so "a;" gives "a" and an empty piece.
  pieces.emplace_back(text.substr(start));
  return pieces;
}

std::string AsciiLower(std::string_view text) {
  std::string out(text);
  // Only A-Z change; bytes of non-ASCII UTF-8 characters pass unchanged.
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
  // The unsigned cast keeps bytes from 0x80 up, which belong to non-ASCII characters, out of the
  // trim.
  auto is_space = [](char c) { return static_cast<unsigned char>(c) <= 32; };
  while (!text.empty() && is_space(text.front())) text.remove_prefix(1);
  while (!text.empty() && is_space(text.back())) text.remove_suffix(1);
  return text;
}
