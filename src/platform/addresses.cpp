/*
 * Defines the program's web address constants from macros set at build time, giving the header's
 * extern declarations their storage.
 */
#include "platform/addresses.h"

namespace addresses {
const char* const kReleaseInfo = TAVEX_RELEASE_INFO_URL;
const char* const kDocumentation = TAVEX_DOCUMENTATION_URL;
const char* const kHome = TAVEX_HOME_URL;
const char* const kOsf = TAVEX_OSF_URL;
const char* const kRenderer = TAVEX_RENDERER_URL;
}  // namespace addresses
