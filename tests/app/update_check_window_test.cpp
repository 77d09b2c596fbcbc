#include <gtest/gtest.h>

#include <QTest>

#include "app/desktop_app.h"
#include "app/main_window.h"
#include "app/output_pane.h"
#include "console/startup.h"
#include "console/update_check.h"
#include "loopback_server.h"
#include "platform/addresses.h"
#include "platform/curl_http_client.h"
#include "platform/desktop.h"
#include "session/session.h"

namespace {

// The real web client with the start-up options, sent to a path of the loopback server whatever
// address the program asks for.
class LoopbackHttpClient final : public HttpClient {
 public:
  explicit LoopbackHttpClient(std::string url) : url_(std::move(url)), client_(UpdateCheckHttpOptions()) {}
  HttpResponse Get(const std::string& url) override {
    asked.push_back(url);
    return client_.Get(url_);
  }
  std::vector<std::string> asked;

 private:
  std::string url_;
  CurlHttpClient client_;
};

const std::string kRed = "<font color=\"red\">Error checking for update!</font><br>";

TEST(UpdateCheckAtStartUp, AsksTheServerAndTellsTheUser) {
  LoopbackServer server;
  struct Case {
    std::string url;
    std::string output;  // after the banner
  };
  const std::string closed_port = [] {
    LoopbackServer gone;
    return gone.Url("/build-71");
  }();
  const Case cases[] = {
      {server.Url("/build-71"), "A newer version is available."},
      {server.Url("/build-70"), ""},
      {server.Url("/missing"), kRed},
      {server.Url("/stall?s=5"), kRed},  // the short time-out ends it before the server answers
      {closed_port, kRed},
  };
  for (const auto& c : cases) {
    OfflineHttpClient http;
    LoopbackHttpClient update_http(c.url);
    RecordingDesktop desktop;
    Workbench bench(http, update_http, desktop);
    bench.Start(7u);
    const std::string output = bench.State().OutputHTML.substr(Banner().size());
    EXPECT_TRUE(output.starts_with(c.output)) << c.url << ": " << output;
    if (c.output.empty()) {
      EXPECT_EQ(output, "") << c.url;
    }
    EXPECT_EQ(update_http.asked, std::vector<std::string>{addresses::kReleaseInfo});
    // Start-up goes on after the check: the defaults that follow it are in place.
    EXPECT_EQ(bench.State().settings.ReplNum, 100);
    EXPECT_EQ(bench.State().settings.DecimalSeparator, ',');
    EXPECT_EQ(bench.Window().IpHtmlPanel1->toPlainText().contains("newer version"),
              c.output == "A newer version is available.");
  }
}

}  // namespace
