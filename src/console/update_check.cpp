/*
 * Asks an HTTP client for the release-information text, reads it as a build number and compares it
 * with this build's number. A failed request writes an error line, and a larger fetched number
 * writes an HTML update notice. UpdateCheckHttpOptions gives the curl client settings for that
 * request, and the one-argument CheckForUpdate goes through the session's own client.
 */
#include "console/update_check.h"

#include <cstdint>
#include <limits>

#include "console/startup.h"
#include "platform/addresses.h"
#include "session/data_table.h"
#include "session/number_text.h"
#include "session/output.h"
#include "session/session.h"

namespace {

std::string UpdateMessage() {
  return std::string(
             "A newer version is available. Check out<br><b><i>* UPDATE: type <font color=\"cyan\">UPDATE</font> "
             "into the terminal</i></b><br> * DOWNLOAD & DOCUMENTATION: press <font color=\"cyan\">F1</font><br>* "
             "TAVEX: ") +
         addresses::kHome + " (type <font color=\"cyan\">HOME TAVEX</font>)<br> * or OSF: " + addresses::kOsf +
         " (type <font color=\"cyan\">HOME OSF</font>)<br>";
}

// A decimal 32-bit integer, or 0 for anything else.
std::int64_t ReadBuildNumber(const std::string& text) {
  // Texts that ReadInteger rejects give 0, and so do values outside the 32-bit range, such as
  // 3000000000.
  const auto number = ReadInteger(text);
  if (!number || *number < std::numeric_limits<std::int32_t>::min() ||
      *number > std::numeric_limits<std::int32_t>::max())
    return 0;
  return *number;
}

}  // namespace

CurlHttpClient::Options UpdateCheckHttpOptions() {
  CurlHttpClient::Options options;
  // Connecting and stalling may each take 3 s; the whole request is capped at 4 s.
  options.connect_timeout_ms = 3'000;
  options.stall_timeout_ms = 3'000;
  options.total_timeout_ms = 4'000;
  // 1 << 20 caps the body at 1,048,576 bytes.
  options.max_body_bytes = std::size_t{1} << 20;
  return options;
}

void CheckForUpdate(Session& session) { CheckForUpdate(session, session.Http); }

void CheckForUpdate(Session& session, HttpClient& client) {
  // "-1" marks a failed check; it stays when the request throws, is not ok, or answers with a
  // status other than 200.
  std::string text = "-1";
  try {
    const HttpResponse response = client.Get(addresses::kReleaseInfo);
    if (response.ok && response.status == 200) text = response.body;
  } catch (...) {
    // Whatever went wrong, the check has simply failed.
  }
  if (text == "-1") WriteOutput(session, html::ErrorLine("Error checking for update!"));
  // Line ends, tabs and stray bytes vanish before the number is read.
  if (ReadBuildNumber(SanitizeName(text)) > kBuildNumber) WriteOutput(session, UpdateMessage());
}
