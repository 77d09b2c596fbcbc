#include "session/mersenne_twister.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr std::size_t kN = MersenneTwister::kStateSize;
constexpr std::size_t kShift = 397;  // the recurrence's middle word
constexpr std::uint32_t kUpper = 0x80000000u;
constexpr std::uint32_t kMatrix = 0x9908b0dfu;
constexpr std::size_t kLanes = 8;
typedef std::uint32_t Words __attribute__((vector_size(kLanes * sizeof(std::uint32_t))));

Words LoadWords(const std::uint32_t* p) {
  Words w;
  std::memcpy(&w, p, sizeof w);
  return w;
}

}  // namespace

void MersenneTwister::seed(result_type value) {
  result_type* const current = words_ + kN;
  current[0] = value;
  for (std::size_t i = 1; i < kN; ++i)
    current[i] = 1812433253u * (current[i - 1] ^ (current[i - 1] >> 30)) + static_cast<result_type>(i);
  next_ = kN;
}

void MersenneTwister::Generate() {
  std::memcpy(words_, words_ + kN, kN * sizeof(result_type));
  // Word k of the sequence comes from words k - 624, k - 623 and k - 227: for the eight words
  // from kN + i on, all lie before them (i + 8 <= kN, and 227 > 8), so eight at a time are
  // independent of each other.
  static_assert(kN % kLanes == 0 && kN - kShift > kLanes);
  for (std::size_t i = 0; i < kN; i += kLanes) {
    const Words first = LoadWords(words_ + i);
    const Words second = LoadWords(words_ + i + 1);
    const Words middle = LoadWords(words_ + i + kShift);
    const Words y = (first & kUpper) | (second & ~kUpper);
    const Words odd = -(y & 1u);  // all ones where y is odd
    const Words next = middle ^ (y >> 1) ^ (odd & kMatrix);
    std::memcpy(words_ + kN + i, &next, sizeof next);
  }
  next_ = 0;
}

void MersenneTwister::Fill(result_type* out, std::size_t count) {
  while (count > 0) {
    if (next_ == kN) Generate();
    const std::size_t take = std::min(count, kN - next_);
    const result_type* const from = words_ + kN + next_;
    std::size_t i = 0;
    for (; i + kLanes <= take; i += kLanes) {
      Words y = LoadWords(from + i);
      y ^= y >> 11;
      y ^= (y << 7) & 0x9d2c5680u;
      y ^= (y << 15) & 0xefc60000u;
      y ^= y >> 18;
      std::memcpy(out + i, &y, sizeof y);
    }
    for (; i < take; ++i) out[i] = Temper(from[i]);
    next_ += take;
    out += take;
    count -= take;
  }
}
