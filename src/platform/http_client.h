#pragma once

#include <string>

struct HttpResponse {
  bool ok = false;  // the transfer completed (any status)
  long status = 0;  // the final status after redirects
  std::string body;
  std::string error;  // why the transfer failed, when !ok
};

class HttpClient {
 public:
  virtual ~HttpClient() = default;
  virtual HttpResponse Get(const std::string& url) = 0;
};

// A client for sessions without a network: every request fails.
class OfflineHttpClient final : public HttpClient {
 public:
  HttpResponse Get(const std::string&) override { return {false, 0, {}, "no network client"}; }
};
