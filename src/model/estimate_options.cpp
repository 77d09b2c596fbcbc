/*
 * Parses the option words of an estimate statement into flags and names, matching each option by
 * an upper-cased prefix.
 */
#include "model/estimate_options.h"

#include "session/data_table.h"
#include "session/word_rules.h"

bool IsOptionWord(const std::string& word, const std::string& option) {
  return AsciiUpper(std::string_view(word).substr(0, option.size())) == option;
}

EstimateOptions ReadEstimateOptions(const std::vector<std::string>& words) {
  EstimateOptions options;
  // The prefix is the option's length, so "/RES:out" yields "out". With "/RES:" followed by "out",
  // the next word is taken as the name; the loop still scans it, but a word without a leading "/"
  // matches no option.
  auto name_of = [&](std::size_t a, std::size_t prefix) {
    std::string name(TrimControl(std::string_view(words[a]).substr(prefix)));
    if (name.empty() && a + 1 < words.size() && !words[a + 1].starts_with("/"))
      name = std::string(TrimControl(words[a + 1]));
    return name;
  };
  // Word 0 is the command word and is skipped. Every word is tested against every option, and a
  // later repeat of an option replaces the earlier name.
  for (std::size_t a = 1; a < words.size(); ++a) {
    const std::string& word = words[a];
    if (IsOptionWord(word, "/DREF")) options.Dref = true;
    if (IsOptionWord(word, "/BETA")) options.Beta = true;
    if (IsOptionWord(word, "/OLS")) options.Ols = true;
    if (IsOptionWord(word, "/RES:")) {
      options.Residuals = true;
      options.ResidualName = name_of(a, 5);
    }
    if (IsOptionWord(word, "/PRED:")) {
      options.Predictions = true;
      options.PredictionName = name_of(a, 6);
    }
    if (IsOptionWord(word, "/EDS:")) {
      options.Eds = true;
      options.EdsName = name_of(a, 5);
    }
  }
  return options;
}
