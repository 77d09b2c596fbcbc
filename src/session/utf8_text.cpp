/*
 * Checks and repairs UTF-8 text and shortens names by character count, all on raw bytes.
 * SequenceLength judges one sequence at a position; ValidUtf8 walks the text with it, and
 * EchoedName counts characters by their non-continuation bytes.
 */
#include "session/utf8_text.h"

namespace {

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";

bool IsContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// The length of the well-formed sequence that starts at text[at] (RFC 3629: no overlong forms,
// no surrogates, nothing above U+10FFFF), or 0.
std::size_t SequenceLength(std::string_view text, std::size_t at) {
  const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[at + k]); };
  const unsigned char lead = byte(0);
  // NUL gives 0 like an invalid byte, so ValidUtf8 replaces it too.
  if (lead < 0x80) return lead == 0 ? 0 : 1;
  std::size_t length = 0;
  unsigned char low = 0x80, high = 0xBF;  // bounds of the second byte
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    // The narrowed second-byte bounds reject what the lead ranges alone would admit: E0 below A0
    // and F0 below 90 are overlong, ED above 9F encodes a surrogate and F4 above 8F lies past
    // U+10FFFF.
    if (lead == 0xE0) low = 0xA0;
    if (lead == 0xED) high = 0x9F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;
  } else {
    return 0;
  }
  // A sequence cut off by the end of the text also gives 0.
  if (at + length > text.size() || byte(1) < low || byte(1) > high) return 0;
  for (std::size_t k = 2; k < length; ++k)
    if (!IsContinuation(byte(k))) return 0;
  return length;
}

}  // namespace

std::string ValidUtf8(std::string text) {
  std::size_t at = 0;
  while (at < text.size()) {
    const std::size_t length = SequenceLength(text, at);
    // The first pass finds the longest valid prefix, so a text that is valid throughout is
    // returned without a second copy.
    if (length == 0) break;
    at += length;
  }
  if (at == text.size()) return text;
  std::string out(text, 0, at);
  out.reserve(text.size() + kReplacement.size());
  while (at < text.size()) {
    const std::size_t length = SequenceLength(text, at);
    // Each bad byte gets its own U+FFFD and the scan resumes at the next byte: "A\xC3" becomes "A"
    // and one replacement, "\xE0\x80\x80" becomes three.
    if (length == 0) {
      out += kReplacement;
      ++at;
    } else {
      out.append(text, at, length);
      at += length;
    }
  }
  return out;
}

std::string EchoedName(std::string_view name) {
  std::size_t characters = 0;
  for (std::size_t at = 0; at < name.size(); ++at) {
    if (IsContinuation(static_cast<unsigned char>(name[at]))) continue;
    // A character is counted at each non-continuation byte, so a name of exactly 200 characters
    // comes back whole and the cut falls just before the 201st.
    if (characters == kEchoedNameCharacters) return std::string(name.substr(0, at)) + "\xE2\x80\xA6";
    ++characters;
  }
  return std::string(name);
}
