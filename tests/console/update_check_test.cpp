/*
 * Tests CheckForUpdate with canned HTTP answers. Each case feeds one status and body through a
 * fake client and compares the session output with the announcement, with nothing, or with the red
 * error line. Two further tests show that a throwing client gives the same red line, and that the
 * overload without a client uses the session's own client, which fails offline.
 */
#include "console/update_check.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/addresses.h"
#include "test_session.h"

namespace {

// Returns the same response to every request and records each requested URL. When asked to, it
// throws after recording, so a test can check both what was fetched and how a failure is reported.
class CannedHttpClient final : public HttpClient {
 public:
  explicit CannedHttpClient(HttpResponse response, bool throws = false) : response_(response), throws_(throws) {}
  HttpResponse Get(const std::string& url) override {
    urls.push_back(url);
    if (throws_) throw std::runtime_error("boom");
    return response_;
  }
  std::vector<std::string> urls;

 private:
  HttpResponse response_;
  bool throws_;
};

const std::string kRed = "<font color=\"red\">Error checking for update!</font><br>";

TEST(UpdateCheck, AnswersByStatusAndBody) {
  const std::string message =
      std::string(
          "A newer version is available. Check out<br><b><i>* UPDATE: type <font color=\"cyan\">UPDATE</font> into "
          "the terminal</i></b><br> * DOWNLOAD & DOCUMENTATION: press <font color=\"cyan\">F1</font><br>* TAVEX: ") +
      addresses::kHome + " (type <font color=\"cyan\">HOME TAVEX</font>)<br> * or OSF: " + addresses::kOsf +
      " (type <font color=\"cyan\">HOME OSF</font>)<br><br>";
  struct Case {
    HttpResponse response;
    std::string output;
  };
  // A leading tab or trailing line breaks still let the number be read. A trailing blank, HTML, a
  // number too large for 32 bits or an empty body gives no output at all. Only a body of -1, a
  // status other than 200 or a failed request gives the red error line.
  const Case cases[] = {
      {{true, 200, "71\r\n", ""}, message},
      {{true, 200, "\t123\n", ""}, message},
      {{true, 200, "71 ", ""}, ""},  // the blank becomes "_": not a number
      {{true, 200, "70", ""}, ""},
      {{true, 200, "70\n", ""}, ""},
      {{true, 200, "<html><body>71</body></html>", ""}, ""},
      {{true, 200, "99999999999", ""}, ""},  // not a 32-bit number: counts as 0
      {{true, 200, "", ""}, ""},
      {{true, 200, "-1", ""}, kRed},  // the body itself says "no answer"
      {{true, 404, "71", ""}, kRed},
      {{true, 302, "71", ""}, kRed},
      {{false, 0, "", "Couldn't connect to server"}, kRed},
  };
  for (const auto& [response, output] : cases) {
    TestSession test;
    CannedHttpClient client(response);
    CheckForUpdate(test.session, client);
    EXPECT_EQ(test.Output(), output) << response.status << " " << response.body;
    // Each case makes exactly one request, to the release-info address, whatever the answer.
    EXPECT_EQ(client.urls, std::vector<std::string>{addresses::kReleaseInfo});
  }
}

TEST(UpdateCheck, AThrowingClientCountsAsAFailedRequest) {
  TestSession test;
  CannedHttpClient client({}, true);
  CheckForUpdate(test.session, client);
  EXPECT_EQ(test.Output(), kRed);
}

TEST(UpdateCheck, UsesTheSessionClientByDefault) {
  TestSession test;  // offline: every request fails
  CheckForUpdate(test.session);
  EXPECT_EQ(test.Output(), kRed);
}

}  // namespace
