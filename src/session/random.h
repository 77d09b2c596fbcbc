#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

struct Session;

// The generator contract: std::mt19937; with u the next 32-bit output a real draw is u / 2^32,
// an integer draw in 0 .. n-1 is (u * n) >> 32, and a fresh seed is an integer draw with
// n = 100000000.
double RealDraw(Session& session);
std::uint32_t IntegerDraw(Session& session, std::uint32_t n);
// `count` integer draws in 0 .. n-1 into `out`, the same as that many IntegerDraw calls.
void IntegerDraws(Session& session, std::uint32_t n, std::uint32_t* out, std::size_t count);
std::uint32_t FreshSeed(Session& session);

// Puts the seed into the seed box and restarts the generator with it.
void ApplySeed(Session& session, std::uint32_t seed);

// What an estimation does when it starts: seed from the box, or a fresh seed shown in the box
// when its text is not a number.
void SeedFromBox(Session& session);

// An unsigned 32-bit seed word, as the box and "$seed" take it.
bool ReadSeed(const std::string_view text, std::uint32_t& seed);
