#pragma once

#include <cstddef>
#include <string>

#include "platform/http_client.h"

// The web client of the desktop program and batch mode: libcurl with OpenSSL. HTTP and HTTPS
// only (also after a redirect), certificates verified against the system's store.
class CurlHttpClient final : public HttpClient {
 public:
  struct Options {
    long connect_timeout_ms = 30'000;  // name lookup and connection: an unreachable host fails here
    long stall_timeout_ms = 30'000;    // no byte received for this long ends the transfer
    long total_timeout_ms = 600'000;   // the whole transfer, redirects included
    long max_redirects = 10;
    std::size_t max_body_bytes = std::size_t{1} << 30;  // larger bodies are refused, not truncated
    std::string ca_file;                                // empty: the system's certificate store
  };

  CurlHttpClient();
  explicit CurlHttpClient(Options options);

  // Never throws for network reasons; `ok` is false with a readable `error` instead.
  HttpResponse Get(const std::string& url) override;

 private:
  Options options_;
};

// "1 GiB" for whole gibibytes, else "N bytes": the size limit as the error text shows it.
std::string DescribeByteLimit(std::size_t bytes);
