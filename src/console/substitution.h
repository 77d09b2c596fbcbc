#pragma once

#include <string>
#include <string_view>
#include <vector>

struct Session;

// Blanks met while at least two "{" are open become protected blanks, so "{{ 1 + 1 }}" stays
// one word.
std::string ProtectBraceBlanks(std::string_view text);

// Every "{{ ... }}" (or "[[ ... ]]") in the word is replaced by the value of the expression
// inside; substitutions do not nest. Inside brackets the most recent loop variable is replaced by
// its value first. An expression that cannot be evaluated gives "Nan".
std::string SubstituteBraces(Session& session, std::string_view word);
std::string SubstituteBrackets(Session& session, std::string_view word);

// The bracket stage of every executed statement: words spread over "[[ ... ]]" are joined into
// one, then every word passes through SubstituteBrackets. Blanks inside a word (from quoting)
// never split it.
std::vector<std::string> BracketPass(Session& session, const std::vector<std::string>& words);

// The text the loop and the substitutions put into statements for a value.
std::string InsertedNumberText(const Session& session, double value);
