/*
 * Implements the HttpClient GET over libcurl. Each call builds a fresh easy handle, limits it to
 * HTTP and HTTPS, and applies the timeouts and the size limit from Options. AppendBody collects
 * the body into the response. Global libcurl initialisation happens once per process, from the
 * first constructor. Failures come back as a status, a false ok and a message, with any partial
 * body discarded.
 */
#include "platform/curl_http_client.h"

#include <curl/curl.h>

#include <algorithm>
#include <memory>
#include <mutex>

namespace {

void InitialiseCurlOnce() {
  static std::once_flag once;
  // call_once makes concurrent first constructions initialise libcurl a single time.
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

struct BodySink {
  std::string* body;
  std::size_t limit;
  bool over_limit = false;
};

std::size_t AppendBody(char* data, std::size_t size, std::size_t count, void* user) {
  auto* sink = static_cast<BodySink*>(user);
  const std::size_t bytes = size * count;
  // The chunk is compared with the room left rather than computing size + bytes, so nothing
  // overflows. The body never exceeds the limit because only chunks that fit are appended.
  if (bytes > sink->limit - sink->body->size()) {
    // Returning less than given makes libcurl stop with a write error.
    sink->over_limit = true;
    return 0;
  }
  sink->body->append(data, bytes);
  return bytes;
}

struct EasyDeleter {
  void operator()(CURL* handle) const { curl_easy_cleanup(handle); }
};

}  // namespace

std::string DescribeByteLimit(std::size_t bytes) {
  constexpr std::size_t kGiB = std::size_t{1} << 30;
  if (bytes >= kGiB && bytes % kGiB == 0) return std::to_string(bytes / kGiB) + " GiB";
  return std::to_string(bytes) + " bytes";
}

CurlHttpClient::CurlHttpClient() : CurlHttpClient(Options{}) {}

CurlHttpClient::CurlHttpClient(Options options) : options_(std::move(options)) { InitialiseCurlOnce(); }

HttpResponse CurlHttpClient::Get(const std::string& url) {
  HttpResponse response;
  std::unique_ptr<CURL, EasyDeleter> handle(curl_easy_init());
  if (!handle) {
    response.error = "the web client could not be started";
    return response;
  }
  CURL* curl = handle.get();
  // libcurl writes its detailed message here. Zero-filled so an untouched buffer reads as empty
  // after the call.
  char error_buffer[CURL_ERROR_SIZE] = {};
  BodySink sink{&response.body, options_.max_body_bytes};

  curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
  curl_easy_setopt(curl, CURLOPT_HTTPGET, 1L);
  curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(curl, CURLOPT_MAXREDIRS, options_.max_redirects);
  curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
  if (!options_.ca_file.empty()) curl_easy_setopt(curl, CURLOPT_CAINFO, options_.ca_file.c_str());
  curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, options_.connect_timeout_ms);
  curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, options_.total_timeout_ms);
  // A stalled server: less than one byte per second over the stall time ends the transfer.
  curl_easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, 1L);
  // Milliseconds become whole seconds, at least 1: 30000 gives 30 and 500 gives 1.
  curl_easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, std::max(1L, options_.stall_timeout_ms / 1000));
  // Refuses early when the server announces the size; AppendBody catches the rest.
  curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(options_.max_body_bytes));
  // Keeps libcurl's timeouts from using signals, which would reach the whole process.
  curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(curl, CURLOPT_USERAGENT, "Tavex/10");
  curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, error_buffer);
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, AppendBody);
  curl_easy_setopt(curl, CURLOPT_WRITEDATA, &sink);

  const CURLcode code = curl_easy_perform(curl);
  // The status is read on failure too, so the last response code stays visible. It is 0 when no
  // response arrived.
  curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &response.status);
  if (code == CURLE_OK) {
    response.ok = true;
    return response;
  }
  // A failed transfer may already have appended part of the body, so that part is dropped and its
  // memory freed.
  response.body.clear();
  response.body.shrink_to_fit();
  if (sink.over_limit || code == CURLE_FILESIZE_EXCEEDED)
    response.error = "the response is larger than the limit of " + DescribeByteLimit(options_.max_body_bytes);
  else
    response.error = error_buffer[0] != '\0' ? error_buffer : curl_easy_strerror(code);
  return response;
}
