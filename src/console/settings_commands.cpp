#include "console/settings_commands.h"

#include <optional>
#include <string_view>

#include "session/data_table.h"
#include "session/number_text.h"
#include "session/output.h"
#include "session/random.h"
#include "session/session.h"
#include "session/word_rules.h"

namespace {

// The separator is the first byte of a typed word, so it may be "<" or "&".
std::string SeparatorText(const Session& session) {
  return html::Text(std::string(1, session.settings.DecimalSeparator));
}

// A number (true when not zero) or the words true and false in any letter case.
std::optional<bool> ReadBoolean(const Session& session, const std::string& word) {
  const std::string lower = AsciiLower(word);
  if (lower == "true") return true;
  if (lower == "false") return false;
  if (const auto number = ReadNumber(word, session.settings.DecimalSeparator)) return *number != 0.0;
  return std::nullopt;
}

}  // namespace

void SetBooleanFromArgs(Session& session, bool& setting) {
  if (session.Args.size() < 2) return;
  if (const auto value = ReadBoolean(session, session.Args[1])) setting = *value;
}

void SeedCommand(Session& session) {
  if (session.Args.size() < 2) return;
  std::uint32_t seed = 0;
  if (!ReadSeed(session.Args[1], seed)) seed = FreshSeed(session);
  ApplySeed(session, seed);
}

void ReplnumCommand(Session& session) {
  constexpr std::int32_t kDefault = Settings{}.ReplNum;
  // value_or rather than a test of the optional and a read of it: the optimiser may read the
  // payload of an empty optional before the test, which valgrind reports.
  const long long value = session.Args.size() >= 2 ? ReadInteger(session.Args[1]).value_or(kDefault) : kDefault;
  const bool fits = value >= INT32_MIN && value <= INT32_MAX;
  session.settings.ReplNum = fits ? static_cast<std::int32_t>(value) : kDefault;
}

void BbcCommand(Session& session) { SetBooleanFromArgs(session, session.settings.BbcOn); }

void NorepCommand(Session& session) { SetBooleanFromArgs(session, session.SuppressOutput); }

void DecsepCommand(Session& session) {
  if (session.Args.size() < 2 || session.Args[1].empty()) {
    WriteOutput(session, "<br>Decimal separator: " + SeparatorText(session) + "<br>");
    return;
  }
  // One byte: a multi-byte character gives only its first byte.
  const char separator = session.Args[1][0];
  // A digit, a sign, an operator, the exponent letter or an argument separator would make
  // every number written from now on read as something else.
  if (std::string_view("0123456789+-*/^()$;Ee").find(separator) != std::string_view::npos)
    return SetError(session, 1, std::string("[$DECSEP] \"") + separator + "\" cannot be the decimal separator!");
  session.settings.DecimalSeparator = separator;
  WriteOutput(session, "<br>Set decimal separator: " + SeparatorText(session) + "<br>");
}

void PrintCommand(Session& session) {
  if (session.Args.size() < 2) return;
  const std::vector<std::string> words(session.Args.begin() + 1, session.Args.end());
  WriteOutput(session, JoinWords(words, " "));
}

void ResetCommand(Session& session) {
  session.Desk.Relaunch();
  session.Window.RequestTermination();
}

void IdfnprecCommand(Session& session) {
  SetBooleanFromArgs(session, session.settings.IdfnPrecise);
  WriteOutput(session, session.settings.IdfnPrecise ? "Using precise IDFN." : "Using very fast IDFN.");
}

void CdfprecCommand(Session& session) {
  SetBooleanFromArgs(session, session.settings.CdfPrecise);
  WriteOutput(session, session.settings.CdfPrecise ? "Using the exact normal distribution function."
                                                   : "Using the tabulated normal distribution function.");
}

void DigitsCommand(Session& session) {
  int& digits = session.settings.DisplayDigits;
  if (session.Args.size() >= 2 && !session.Args[1].empty()) {
    const auto read = ReadInteger(session.Args[1]);
    if (!read || *read < 1 || *read > 15) return SetError(session, 1, "[$DIGITS] $digits N: N is 1 to 15");
    digits = static_cast<int>(*read);
  }
  WriteOutput(session, "Numbers in results: at most " + std::to_string(digits) + " significant digits.");
}
