// ReadNumber and FormatNumber: whatever reads as a number formats to a text that reads back to
// the same text, under both separators; every double formats to such a text.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "session/number_text.h"

namespace {

[[noreturn]] void Fail(const char* what, const std::string& text) {
  std::fprintf(stderr, "tavex fuzz: %s: \"%s\"\n", what, text.c_str());
  std::abort();
}

// FormatNumber(v) reads back, and formatting what it read gives the same text again.
void CheckRoundTrip(double value, char separator) {
  const std::string text = FormatNumber(value, separator);
  const auto read = ReadNumber(text, separator);
  if (!read) Fail("formatted number does not read", text);
  if (std::isnan(value) != std::isnan(*read)) Fail("missing value changed", text);
  if (FormatNumber(*read, separator) != text) Fail("formatting is not stable", text);
  // Fifteen significant digits: the read value is within rounding of the original.
  if (std::isfinite(value) && value != 0.0 && std::fabs(*read - value) > std::fabs(value) * 1e-14)
    Fail("formatted number lost more than rounding", text);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  for (char separator : {',', '.'}) {
    if (const auto value = ReadNumber(text, separator)) CheckRoundTrip(*value, separator);
  }
  (void)ReadInteger(text);
  if (size >= sizeof(double)) {
    double value;
    std::memcpy(&value, data, sizeof value);
    CheckRoundTrip(value, ',');
    CheckRoundTrip(value, '.');
  }
  return 0;
}
