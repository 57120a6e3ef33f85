// "zt sk cdn load" through the built zt: the URLs sent in groups of five, and the first
// failure ending the run.
#include <gtest/gtest.h>

#include "infra_plugin/commands/cdn/cdn_fixture.h"
#include "support/infra_calls.h"

namespace zt::testing {
namespace {

// Builds numbered URLs, runs the load command on them and compares the request bodies with groups
// rebuilt by the test itself. The first loop covers runs that succeed, with counts on and off a
// multiple of five. The last part makes the second of three requests fail and checks what is
// reported and what is left unsent.
std::vector<std::string> Urls(int count) {
  std::vector<std::string> urls;
  for (int n = 1; n <= count; ++n) urls.push_back("http://example.com/" + std::to_string(n));
  return urls;
}

// A JSON list of the texts.
std::string JsonList(const std::vector<std::string>& texts, std::size_t from, std::size_t to) {
  // The range is half open, so from 5 to 7 takes the texts at 5 and 6. The texts go in unescaped,
  // so they must hold no quotes or backslashes.
  std::string list = "[";
  for (std::size_t n = from; n < to; ++n) list += (n > from ? ",\"" : "\"") + texts[n] + "\"";
  return list + "]";
}

constexpr const char* kApiError = R"({"error":"down","code":"Skarneth_Exception"})";

TEST_F(SkCdnTest, LoadSendsGroupsOfFiveAndStopsAtTheFirstFailure) {
  struct Case {
    int urls;
    std::vector<std::size_t> groups;  // where each request's group ends
  } cases[] = {{5, {5}}, {7, {5, 7}}, {10, {5, 10}}, {12, {5, 10, 12}}};
  // This single reply serves the requests of all four cases.
  Reply(std::string("POST ") + kAccount + "/5/loadContent", {{200, "true"}});
  for (const auto& c : cases) {
    SCOPED_TRACE(c.urls);
    api_.ClearCalls();
    std::vector<std::string> urls = Urls(c.urls);
    std::vector<std::string> args = {"load", "5"};
    args.insert(args.end(), urls.begin(), urls.end());
    auto result = zt_.Run(Args(args));
    EXPECT_EQ(result.exit_code, 0) << result.err;
    std::string out = "OK\n";
    for (const auto& url : urls) out += "Content " + url + " is loaded on CDN account 5.\n";
    EXPECT_EQ(result.out, out);
    std::vector<std::string> wire;
    std::size_t from = 0;
    // With 7 URLs the ends are 5 and 7, which gives the ranges 0 to 5 and 5 to 7.
    for (std::size_t to : c.groups) {
      wire.push_back(std::string("POST ") + kAccount + "/5/loadContent.json {\"parameters\":[" +
                     JsonList(urls, from, to) + "]}");
      from = to;
    }
    EXPECT_EQ(Wire(), wire);
  }

  api_.ClearCalls();
  Reply(std::string("POST ") + kAccount + "/5/loadContent", {{200, "true"}, {500, kApiError}});
  std::vector<std::string> args = {"load", "5", "http://example.com/a%20b"};
  // One URL plus eleven makes twelve, so groups of 5, 5 and 2.
  for (const auto& url : Urls(11)) args.push_back(url);
  auto failed = zt_.Run(Args(args));
  EXPECT_EQ(failed.exit_code, 2);
  EXPECT_TRUE(
      failed.err.starts_with("Failed to load content [http://example.com/a%20b "
                             "http://example.com/1 "))
      << failed.err;
  EXPECT_NE(failed.err.find(" http://example.com/11] on CDN account 5.\nSkarneth_Exception: down"),
            std::string::npos)
      << failed.err;
  // The first group was accepted, yet nothing is printed for it, and the error names all twelve
  // URLs.
  EXPECT_EQ(failed.out, "");
  EXPECT_EQ(api_.Calls().size(), 2u);  // the third group is not sent
}

}  // namespace
}  // namespace zt::testing
