#pragma once

#include "platform/curl_http_client.h"

struct Session;
class HttpClient;

// Asks the release-information address for the newest build number and tells the user in the
// output when it is newer than this build; a failed request gives a red line and nothing more.
void CheckForUpdate(Session& session);
// The same through `client`: start-up uses one with a short time-out, so that a slow network
// delays the window by seconds at most.
void CheckForUpdate(Session& session, HttpClient& client);

// The web client options of that check: a few seconds at most, and a body of a number.
CurlHttpClient::Options UpdateCheckHttpOptions();
