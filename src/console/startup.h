#pragma once

#include <cstdint>
#include <string>

struct Session;

inline constexpr int kBuildNumber = 70;

// The banner that every output document starts with.
std::string Banner();

// Start-up as the program starts, before the update check: banner, generator seeded from
// `clock_seed` with a fresh seed drawn, applied and shown, and every default.
void StartSession(Session& session, std::uint32_t clock_seed);
