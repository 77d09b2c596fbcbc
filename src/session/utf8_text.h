#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// Text as the output document holds it: UTF-8, character by character.

// Every NUL byte and every byte that is not part of a well-formed UTF-8 sequence becomes U+FFFD,
// so that the document stays valid UTF-8 whatever a script or a file brought in.
std::string ValidUtf8(std::string text);

// A name as a message echoes it: at most 200 characters, then "…" (U+2026). A header line of a
// gigabyte must not become a gigabyte of output.
inline constexpr std::size_t kEchoedNameCharacters = 200;
std::string EchoedName(std::string_view name);
