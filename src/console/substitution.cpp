/*
 * Replaces "{{...}}" and "[[...]]" in statement words with the value of the expression inside.
 * Blanks nested two deep in such markers are protected first, so that splitting keeps each
 * expression in one word. Braces are evaluated while the words are built; brackets are evaluated
 * later in BracketPass, after the loop variable is replaced.
 */
#include "console/substitution.h"

#include "expr/evaluator.h"
#include "expr/value_text.h"
#include "session/data_table.h"
#include "session/session.h"
#include "session/word_rules.h"

namespace {

std::string ProtectNestedBlanks(std::string_view text, char open, char close) {
  std::string out;
  out.reserve(text.size());
  int depth = 0;
  for (char c : text) {
    if (c == open) ++depth;
    if (c == close) --depth;
    // Depth 1 is a single bracket, so only blanks inside a doubled pair are protected: "{{a + b}}"
    // stays one word, while "{x y}" splits.
    if (c == ' ' && depth >= 2)
      out.append(kProtectedBlank);
    else
      out.push_back(c);
  }
  return out;
}

std::string Substitute(Session& session, std::string_view word_text, std::string_view open, std::string_view close,
                       bool loop_variable) {
  std::string word(word_text);
  while (true) {
    const std::size_t b = word.find(open);
    if (b == std::string::npos) break;
    const std::size_t c = word.find(close, b);
    // An opener with no closer after it ends the search, and the text from there on stays as
    // typed.
    if (c == std::string::npos || c <= b + 1) break;
    // In "a{{1+2}}b", b is 1 and c is 6, so the inner text is "1+2" and the replaced span runs
    // from index 1 to index 7.
    std::string inner = word.substr(b + 2, c - b - 2);
    const TLO& loop = session.LoopState;
    if (loop_variable) inner = ReplaceEvery(inner, loop.VarName, InsertedNumberText(session, loop.Value));
    word.replace(b, c + 2 - b, EvaluateConstant(session, inner));
  }
  return word;
}

}  // namespace

std::string InsertedNumberText(const Session& session, double value) {
  return ExpressionNumberText(value, session.settings.DecimalSeparator);
}

std::string ProtectBraceBlanks(std::string_view text) { return ProtectNestedBlanks(text, '{', '}'); }

std::string SubstituteBraces(Session& session, std::string_view word) {
  return Substitute(session, word, "{{", "}}", false);
}

std::string SubstituteBrackets(Session& session, std::string_view word) {
  return Substitute(session, word, "[[", "]]", true);
}

std::vector<std::string> BracketPass(Session& session, const std::vector<std::string>& words) {
  std::string joined;
  for (const auto& word : words) {
    // A blank inside a word was protected by quoting; it must not split the word again.
    joined += ReplaceEvery(word, " ", kProtectedBlank);
    joined.push_back(' ');
  }
  // Protects blanks inside "[[...]]", so that "[[i + 1]]" is still one word after the split.
  const std::string protected_text = ProtectNestedBlanks(joined, '[', ']');
  std::vector<std::string> result = SplitAtBlanks(TrimControl(protected_text));
  // With the loop variable i at 2, "x[[i+1]]" is evaluated as "2+1" and the word becomes "x"
  // followed by that value's text.
  for (auto& word : result) word = SubstituteBrackets(session, word);
  return result;
}
