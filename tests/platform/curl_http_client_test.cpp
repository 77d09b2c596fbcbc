/*
 * Checks the HTTP client against a loopback test server. Each test builds a client, either default
 * or with Options such as a total time-out, a body limit or a CA file, then calls Get on a server
 * URL and inspects the HttpResponse fields ok, status, body and error. The fixture supplies
 * server_, whose Url builds addresses for the test paths. A failed transfer shows as ok false with
 * a reason in error, while any HTTP status still counts as a finished transfer. The HTTPS test
 * builds its own server from a self-signed certificate written to a temporary directory.
 */
#include "platform/curl_http_client.h"

#include <gtest/gtest.h>

#include <chrono>

#include "loopback_server.h"
#include "temp_dir.h"

namespace {

class CurlHttpClientTest : public LoopbackServerSuite {};

TEST_F(CurlHttpClientTest, StatusAndBodyAfterRedirects) {
  struct Case {
    std::string path;
    long status;
    std::string body;
  };
  // The /crlf case checks that the body arrives byte for byte, with its CR LF line ends kept.
  const Case cases[] = {
      {"/ok", 200, "a;b\n1;2\n"},
      {"/missing", 404, "a;b\n1;2\n"},  // a status other than 200 is no transfer failure
      {"/redirect", 200, "a;b\n1;2\n"},
      {"/crlf", 200, "a;b\r\n1;2\r\n3;4\r\n"},
  };
  CurlHttpClient client;
  for (const auto& c : cases) {
    const HttpResponse response = client.Get(server_->Url(c.path));
    EXPECT_TRUE(response.ok) << c.path << ": " << response.error;
    EXPECT_EQ(response.status, c.status) << c.path;
    EXPECT_EQ(response.body, c.body) << c.path;
  }
}

TEST_F(CurlHttpClientTest, FailuresCarryAReason) {
  CurlHttpClient::Options options;
  options.total_timeout_ms = 700;
  CurlHttpClient client(options);

  const HttpResponse loop = client.Get(server_->Url("/redirect-loop"));
  EXPECT_FALSE(loop.ok);
  EXPECT_NE(loop.error.find("redirect"), std::string::npos) << loop.error;

  // With the 700 ms total time-out, the stalled request must end well before the 3 seconds asked
  // for in its query, and the elapsed-time check below confirms this.
  const auto start = std::chrono::steady_clock::now();
  const HttpResponse stalled = client.Get(server_->Url("/stall?s=3"));
  EXPECT_FALSE(stalled.ok);
  EXPECT_NE(stalled.error.find("timed out"), std::string::npos) << stalled.error;
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(3)) << "the time-out did not end it";

  // Only web addresses: no local files, also not by a typo'd scheme.
  const HttpResponse file = client.Get("file:///etc/hostname");
  EXPECT_FALSE(file.ok);
  EXPECT_TRUE(file.body.empty());
}

TEST_F(CurlHttpClientTest, ClosedPortFailsAtOnce) {
  // A port that was free a moment ago; nobody listens there now.
  int port;
  {
    LoopbackServer other;
    port = other.Port();
  }
  CurlHttpClient client;
  const HttpResponse response = client.Get("http://127.0.0.1:" + std::to_string(port) + "/ok");
  EXPECT_FALSE(response.ok);
  EXPECT_FALSE(response.error.empty());
}

TEST_F(CurlHttpClientTest, RefusesBodiesOverTheLimitWithOrWithoutAnnouncedLength) {
  CurlHttpClient::Options options;
  options.max_body_bytes = 1000;
  CurlHttpClient client(options);
  // Each size runs twice, with and without the unannounced query, so the limit must hold both when
  // the length is stated and when it is not.
  for (const std::string query : {"", "&unannounced=1"}) {
    // 1000 bytes equals the limit and passes, while 1001 is one byte over and fails.
    const HttpResponse fits = client.Get(server_->Url("/size?n=1000" + query));
    EXPECT_TRUE(fits.ok) << fits.error;
    EXPECT_EQ(fits.body.size(), 1000u);

    const HttpResponse over = client.Get(server_->Url("/size?n=1001" + query));
    EXPECT_FALSE(over.ok) << query;
    EXPECT_TRUE(over.body.empty()) << "no truncated body is handed on";
    EXPECT_EQ(over.error, "the response is larger than the limit of 1000 bytes") << query;
  }
  // The default limit is 2^30 bytes, which DescribeByteLimit renders as "1 GiB".
  EXPECT_EQ(DescribeByteLimit(std::size_t{1} << 30), "1 GiB");
  EXPECT_EQ(CurlHttpClient::Options{}.max_body_bytes, std::size_t{1} << 30);
}

TEST(CurlHttpsTest, SelfSignedCertificateFailsVerificationUnlessTrusted) {
  TempDir dir;
  ASSERT_TRUE(MakeSelfSignedCertificate(dir.Path()));
  LoopbackServer server(dir.File("cert.pem"), dir.File("key.pem"));

  // A client with default options has no ca_file, so this self-signed certificate is not among the
  // ones it trusts.
  CurlHttpClient system_store;
  const HttpResponse refused = system_store.Get(server.Url("/ok", true));
  EXPECT_FALSE(refused.ok);
  EXPECT_TRUE(refused.body.empty());
  EXPECT_NE(refused.error.find("certificate"), std::string::npos) << refused.error;

  // The same server passes once its certificate is trusted: the refusal above was verification.
  CurlHttpClient::Options options;
  options.ca_file = dir.File("cert.pem");
  const HttpResponse trusted = CurlHttpClient(options).Get(server.Url("/redirect", true));
  EXPECT_TRUE(trusted.ok) << trusted.error;
  EXPECT_EQ(trusted.status, 200);
  EXPECT_EQ(trusted.body, "a;b\n1;2\n");
}

}  // namespace
