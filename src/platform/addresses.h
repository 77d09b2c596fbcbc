#pragma once

// The web addresses of the program, set at build time (CMake cache variables).
namespace addresses {
extern const char* const kReleaseInfo;
extern const char* const kDocumentation;
extern const char* const kHome;
extern const char* const kOsf;
extern const char* const kRenderer;
}  // namespace addresses
