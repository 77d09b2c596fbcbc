#pragma once

#include <cstdint>

// Bytes that a command may still allocate without pushing the machine into the out-of-memory
// killer: three quarters of what the system reports as available (MemAvailable, else free
// pages). Commands whose tables grow with the square of the data check against it before they
// allocate, so that a too-large request ends in an error line instead of a killed program.
std::uint64_t MemoryBudgetBytes();
