#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>

// std::mt19937's sequence bit for bit (the same seeding, recurrence and tempering), with Fill
// for many numbers at once: it runs the recurrence and the tempering on vectors of eight, which
// the standard engine's one-number interface does not allow. A bootstrap pass of a million
// cases draws a million numbers.
class MersenneTwister {
 public:
  using result_type = std::uint32_t;
  static constexpr std::size_t kStateSize = 624;
  static constexpr result_type kDefaultSeed = 5489u;

  explicit MersenneTwister(result_type value = kDefaultSeed) { seed(value); }

  void seed(result_type value);
  result_type operator()() {
    if (next_ == kStateSize) Generate();
    return Temper(words_[kStateSize + next_++]);
  }
  // The next `count` numbers, as that many calls would return them.
  void Fill(result_type* out, std::size_t count);

  static constexpr result_type min() { return 0; }
  static constexpr result_type max() { return std::numeric_limits<result_type>::max(); }

 private:
  static result_type Temper(result_type y) {
    y ^= y >> 11;
    y ^= (y << 7) & 0x9d2c5680u;
    y ^= (y << 15) & 0xefc60000u;
    return y ^ (y >> 18);
  }
  // The next kStateSize words of the recurrence.
  void Generate();

  // The previous words, then the current ones; next_ counts the current ones used.
  alignas(64) result_type words_[2 * kStateSize];
  std::size_t next_ = kStateSize;
};
