#pragma once

#include <string>
#include <string_view>
#include <vector>

// The word rules of the command language.

// Stands for a blank that must not split words: U+00E2 U+0081 U+009F in UTF-8.
inline constexpr std::string_view kProtectedBlank = "\xC3\xA2\xC2\x81\xC2\x9F";

struct LineParts {
  std::string working;  // the text before the first "//"
  std::string comment;  // from the first "//" to the end, or empty
};
LineParts SplitComment(std::string_view line);

// A double quote toggles quoting; blanks inside quotes become protected blanks.
std::string ProtectQuotedBlanks(std::string_view text);

// Every protected blank becomes one blank again.
std::string UnprotectBlanks(std::string_view text);

// Splits at every single blank (two blanks give an empty word, "" gives one empty word) and
// turns protected blanks back into blanks in every word.
std::vector<std::string> SplitAtBlanks(std::string_view text);

// The pieces between the separators: "a;;b" gives a, "" and b; "" gives one empty piece.
std::vector<std::string> SplitAt(std::string_view text, char separator);

std::vector<std::string> RemoveEmptyWords(std::vector<std::string> words);

std::string JoinWords(const std::vector<std::string>& words, std::string_view separator);

// The last word loses one leading and then one trailing double quote.
void StripLastWordQuotes(std::vector<std::string>& words);

// Every occurrence of `from` in `text` replaced by `to`; nothing when `from` is empty.
std::string ReplaceEvery(std::string_view text, std::string_view from, std::string_view to);

std::string AsciiLower(std::string_view text);
std::string AsciiUpper(std::string_view text);
// Removes leading and trailing characters of code 32 or below.
std::string_view TrimControl(std::string_view text);
