/*
 * Covers the search for a resource by name at two levels. FindResource runs over fixed matchers,
 * where a failing matcher, no match and several matches each lead to a different path. The
 * application matcher then runs over the real summary repository and the fake platform, where a
 * reply becomes a resource, an empty optional or an error.
 */
#include "commands/kit/find_resource.h"

#include <gtest/gtest.h>

#include <sstream>

#include "api/clients/service_clients.h"
#include "api/models/app_summary.h"
#include "api/repositories/app_service_summary_repository.h"
#include "api/support/platform_fixture.h"
#include "sdk/terminal/input.h"
#include "sdk/terminal/ui.h"

namespace zt::commands::kit {
namespace {

// A matcher of the test's own: a fixed answer of one kind.
class FixedMatcher final : public ResourceMatcher {
 public:
  explicit FixedMatcher(Result<std::optional<Resource>> answer) : answer_(std::move(answer)) {}
  Result<std::optional<Resource>> Match(std::string_view name) override {
    asked.emplace_back(name);
    return answer_;
  }
  // A list and not a single string, so a comparison shows how often the matcher was called as well
  // as with what.
  std::vector<std::string> asked;

 private:
  Result<std::optional<Resource>> answer_;
};

// The number in V, 1 here and 2 for a group, tells the two apart when a test looks at what came
// back.
Resource App(std::string name) { return {kCFApplicationResourceType, std::move(name), 1}; }
Resource Group(std::string name) { return {kContainerGroupResourceType, std::move(name), 2}; }

class FindResourceTest : public ::testing::Test {
 protected:
  // Each call makes a new input and a new UI but keeps writing to the same out_, so a test that
  // calls it repeatedly has to clear the stream itself.
  Result<Resource> Find(const std::vector<ResourceMatcher*>& matchers,
                        const std::string& answers = "") {
    input_ = std::make_unique<sdk::terminal::StringInput>(answers);
    ui_ = sdk::terminal::NewUI(*input_, out_);
    return FindResource("web", matchers, *ui_);
  }

  // The UI is given references to the input and the stream, so it is declared last and therefore
  // destroyed first.
  std::unique_ptr<sdk::terminal::StringInput> input_;
  std::ostringstream out_;
  std::unique_ptr<sdk::terminal::UI> ui_;
};

TEST_F(FindResourceTest, AFailingMatcherIsAWarningAndTheNextOneIsAsked) {
  FixedMatcher failing(Fail("Attempt to query app with name 'web' failed. Error: 50% down"));
  FixedMatcher groups(std::optional<Resource>(Group("web")));
  auto found = Find({&failing, &groups});
  ASSERT_TRUE(found.has_value()) << found.error().message();
  EXPECT_EQ(found->Type, kContainerGroupResourceType);
  EXPECT_EQ(std::any_cast<int>(found->V), 2);
  // The failure is printed as it is, followed by an empty line, and the search goes on. The
  // percent sign must come through unchanged.
  EXPECT_EQ(out_.str(), "Attempt to query app with name 'web' failed. Error: 50% down\n\n");
  EXPECT_EQ(failing.asked, (std::vector<std::string>{"web"}));
}

TEST_F(FindResourceTest, NothingFoundIsAnError) {
  FixedMatcher none(std::optional<Resource>{});
  auto found = Find({&none, &none});
  ASSERT_FALSE(found.has_value());
  EXPECT_EQ(found.error().message(),
            "No resource of supported type with name 'web' was found. Check the name and try "
            "again.");
  // The error is only returned, and printing it is left to the caller.
  EXPECT_EQ(out_.str(), "");
}

TEST_F(FindResourceTest, SeveralKindsAreChosenBetween) {
  // The application matched as "WEB", yet the question below must show the name that was searched
  // for, "web".
  FixedMatcher apps(std::optional<Resource>(App("WEB")));
  FixedMatcher groups(std::optional<Resource>(Group("web")));
  // Answers count from 1 in the order of the matchers, so "2" picks the group. A bare Enter is a
  // success that carries an empty resource, with no label and nothing in V, so callers have to
  // look at the result before they use it.
  struct Case {
    const char* answer;
    const char* label;  // "" for the empty resource
  } cases[] = {{"2\n", "Container Group"}, {"1\n", "CF Application"}, {"\n", ""}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.answer);
    // Without this the text of the earlier cases would stay in front, and the check for the start
    // of the output would look at an old question.
    out_.str("");
    auto found = Find({&apps, &groups}, c.answer);
    ASSERT_TRUE(found.has_value()) << found.error().message();
    EXPECT_EQ(found->Type.Label, c.label);
    EXPECT_EQ(found->V.has_value(), *c.label != '\0');
    EXPECT_EQ(
        out_.str().rfind("Multiple resources with name 'web' were found.\nSelect the resource "
                         "type.\nPress Enter to continue.\n1. CF Application\n2. Container "
                         "Group\n",
                         0),
        0u)
        << out_.str();
  }
}

// The application matcher over the real space summary repository and the fake platform.
class AppResourceMatcherTest : public api::testing::PlatformTest {
 protected:
  AppResourceMatcherTest() {
    config_->SetUAAToken("bearer uaa");
    config_->SetSpaceFields({"space-guid", "dev", false});
  }
  // The path contains the space guid set in the constructor, so the two must be changed together.
  void RouteSummary(zt::testing::FakeResponse reply) {
    platform_.RouteForHost(Host("api"), "GET", "/v2/spaces/space-guid/summary", std::move(reply));
  }

  std::unique_ptr<api::clients::APIClient> cc_ = api::clients::NewCCAPIClient(*config_, *rest_);
  std::unique_ptr<api::repositories::AppServiceSummaryRepository> summaries_ =
      api::repositories::NewAppServiceSummaryRepo(*config_, *cc_);
  std::unique_ptr<ResourceMatcher> matcher_ = NewAppResourceMatcher(*summaries_);
};

TEST_F(AppResourceMatcherTest, FindsTheFirstApplicationOfThatNameIgnoringCase) {
  // "web-2" comes first to show that a shared beginning is not a match. "Web" and "WEB" both equal
  // "wEb" when case is ignored, and the earlier one, g-1, wins.
  RouteSummary({200, R"({"apps":[{"guid":"g-0","name":"web-2"},{"guid":"g-1","name":"Web"},
                                 {"guid":"g-2","name":"WEB"}],"services":[]})"});
  auto found = matcher_->Match("wEb");
  ASSERT_TRUE(found.has_value()) << found.error().message();
  ASSERT_TRUE(found->has_value());
  EXPECT_EQ((*found)->Type, kCFApplicationResourceType);
  // The name is the one from the summary, not the spelling that was asked for.
  EXPECT_EQ((*found)->Name, "Web");
  EXPECT_EQ(std::any_cast<api::models::ApplicationSummary>((*found)->V).Guid, "g-1");

  auto none = matcher_->Match("api");
  ASSERT_TRUE(none.has_value());
  EXPECT_FALSE(none->has_value());
}

TEST_F(AppResourceMatcherTest, AFailedQueryNamesTheApplication) {
  RouteSummary({500, R"({"code":10001,"description":"100% down"})"});
  auto found = matcher_->Match("web");
  ASSERT_FALSE(found.has_value());
  // The whole message is compared: the matcher's own sentence comes first, then the repository's
  // error with status, code and description, percent sign included.
  EXPECT_EQ(found.error().message(),
            "Attempt to query app with name 'web' failed. Error: Error response from server. "
            "Status code: 500; description: 10001 100% down.");
}

}  // namespace
}  // namespace zt::commands::kit
