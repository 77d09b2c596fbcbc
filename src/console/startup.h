#pragma once

#include <cstdint>
#include <functional>
#include <string>

struct Session;

inline constexpr int kBuildNumber = 70;

// The banner that every output document starts with.
std::string Banner();

// Start-up as the program starts: banner, generator seeded from `clock_seed` with a fresh seed
// drawn, applied and shown, and every default. The desktop program passes its update check,
// which runs in its place among the defaults; batch mode and tests have none.
void StartSession(Session& session, std::uint32_t clock_seed, const std::function<void(Session&)>& update_check = {});
