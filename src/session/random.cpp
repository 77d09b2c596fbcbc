/*
 * Draws from the session's generator by the header's contract and keeps the seed box in step,
 * since the box both shows the seed in use and supplies the next one.
 */
#include "session/random.h"

#include <string>

#include "session/number_text.h"
#include "session/session.h"

double RealDraw(Session& session) { return static_cast<double>(session.Rng()) / 4294967296.0; }

std::uint32_t IntegerDraw(Session& session, std::uint32_t n) {
  // Multiply-shift maps the 32-bit u onto 0 .. n-1 without division: u = 2^31 and n = 10 give
  // (2^31 * 10) >> 32 = 5.
  return static_cast<std::uint32_t>((static_cast<std::uint64_t>(session.Rng()) * n) >> 32);
}

void IntegerDraws(Session& session, std::uint32_t n, std::uint32_t* out, std::size_t count) {
  session.Rng.Fill(out, count);
  for (std::size_t i = 0; i < count; ++i)
    out[i] = static_cast<std::uint32_t>((static_cast<std::uint64_t>(out[i]) * n) >> 32);
}

std::uint32_t FreshSeed(Session& session) { return IntegerDraw(session, 100000000u); }

void ApplySeed(Session& session, std::uint32_t seed) {
  session.Window.SetSeedText(std::to_string(seed));
  session.Rng.seed(seed);
}

bool ReadSeed(std::string_view text, std::uint32_t& seed) {
  // Negative integers wrap around as a 32-bit seed would.
  const auto value = ReadInteger(text);
  // The accepted range is -2^31 .. 2^32 - 1; the cast wraps negatives, so -1 gives the seed
  // 4294967295.
  if (!value || *value < -2147483648LL || *value > 4294967295LL) return false;
  seed = static_cast<std::uint32_t>(*value);
  return true;
}

void SeedFromBox(Session& session) {
  std::uint32_t seed = 0;
  if (!ReadSeed(session.Window.SeedText(), seed)) seed = FreshSeed(session);
  ApplySeed(session, seed);
}
