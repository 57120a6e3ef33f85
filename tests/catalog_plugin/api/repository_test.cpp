// Every repository operation on the wire (method, path, query, body) with and without
// --global, the leaves of a search, and IDs that cannot leave their path segment.
#include "catalog_plugin/api/repository.h"

#include <gtest/gtest.h>

#include <functional>
#include <nlohmann/json.hpp>

#include "catalog_plugin/support/catalog_service_fixture.h"

namespace zt::catalog_plugin::api {
namespace {

using nlohmann::ordered_json;
using testing::CatalogServiceTest;
using testing::EntryJson;
using testing::Page;
using zt::testing::FakeResponse;
using zt::testing::RecordedRequest;

// Drives each repository operation against a fake platform and compares the request it recorded,
// or the reply after parsing, with literal values. The fixture answers four HTTP methods under one
// wildcard, with a page for listings and a single entry elsewhere, so tests that look only at the
// request need no routes of their own. Tests about results replace page_ or add a route first,
// then call repo_. Recorded requests build up in platform_, so tests clear them or read just the
// last one.
class RepositoryTest : public CatalogServiceTest {
 protected:
  RepositoryTest() {
    // A page where a listing is walked, one entry anywhere else.
    for (const char* method : {"GET", "PUT", "POST", "DELETE"}) {
      // The handler captures this and reads page_ when a request arrives, so a test may assign
      // page_ after construction and still have it served. A POST to /api/v1 also gets a page,
      // which is enough for Create because only its success is checked.
      platform_.Route(method, "/*", [this](const RecordedRequest& request) {
        bool listing = request.path == "/api/v1" || request.path.ends_with("/*");
        return FakeResponse{200, listing ? Page(page_) : EntryJson("e-1")};
      });
    }
  }

  std::unique_ptr<ResourceCatalogRepository> repo_ = NewResourceCatalogRepository(NewClient());
  std::vector<std::string> page_ = {EntryJson("e-1")};
};

TEST_F(RepositoryTest, SendsEachOperationsMethodPathAndSortedQuery) {
  using Call = std::function<bool(ResourceCatalogRepository&, bool global)>;
  SearchOption option;
  // The keyword's own space and the spaces between terms both go out as +, and the colon as %3A,
  // giving q=foo+bar+kind%3Aiaas+rc%3Atrue. The bool filter value becomes the text true.
  option.Query = Query().Keyword("foo bar").Filter("kind", "iaas").Filter("rc", true);
  option.SortBy = "name";
  option.Desending = true;
  const ordered_json body = {{"name", "n"}};
  // The operations return different result types, so each lambda reduces its result to a success
  // flag with !!. In the DrillDown rows a depth of 2 is sent as depth=2, while -1 is sent as an
  // encoded star, depth=%2A.
  struct Case {
    std::string name;
    Call call;
    std::string method, path, query;  // the query without account=global
  } cases[] = {
      {"Create", [&](auto& r, bool g) { return !!r.Create(body, "parent-1", g); }, "POST",
       "/api/v1", ""},
      {"Delete", [](auto& r, bool g) { return !!r.Delete("e-1", g); }, "DELETE", "/api/v1/e-1", ""},
      {"DrillDown", [](auto& r, bool g) { return !!r.DrillDown("e-1", 2, g); }, "GET",
       "/api/v1/e-1", "depth=2&include=%2A"},
      {"DrillDown all", [](auto& r, bool g) { return !!r.DrillDown("e-1", -1, g); }, "GET",
       "/api/v1/e-1", "depth=%2A&include=%2A"},
      {"Get", [](auto& r, bool g) { return !!r.Get("e-1", g); }, "GET", "/api/v1/e-1",
       "depth=0&include=%2A"},
      {"GetAccountInfo", [](auto& r, bool g) { return !!r.GetAccountInfo("e-1", g); }, "GET",
       "/resolve/e-1/accounts", ""},
      {"GetLocations", [](auto& r, bool g) { return !!r.GetLocations(g); }, "GET", "/api/v1",
       "descending=true&include=%2A&q=kind%3Ageography&sort-by=displayname"},
      {"GetRaw children", [](auto& r, bool g) { return !!r.GetRaw("e-1", true, g); }, "GET",
       "/api/v1/e-1/*", "include=%2A"},
      {"GetRaw", [](auto& r, bool g) { return !!r.GetRaw("e-1", false, g); }, "GET", "/api/v1/e-1",
       "include=%2A"},
      {"GetVisibility", [](auto& r, bool g) { return !!r.GetVisibility("e-1", g); }, "GET",
       "/api/v1/e-1/visibility", ""},
      {"ResolveEmailToID", [](auto& r, bool g) { return !!r.ResolveEmailToID("e-1", "a@b.c", g); },
       "GET", "/resolve/e-1/email/a@b.c", ""},
      {"Search", [&](auto& r, bool g) { return !!r.Search(&option, g, false); }, "GET", "/api/v1",
       "descending=true&include=%2A&q=foo+bar+kind%3Aiaas+rc%3Atrue&sort-by=name"},
      {"EachSearchLeaf",
       [&](auto& r, bool g) { return !!r.EachSearchLeaf(&option, g, [](auto&) {}); }, "GET",
       "/api/v1", "descending=true&include=%2A&q=foo+bar+kind%3Aiaas+rc%3Atrue&sort-by=name"},
      {"SearchRaw", [](auto& r, bool g) { return !!r.SearchRaw(nullptr, g); }, "GET", "/api/v1",
       "include=%2A"},
      {"SetVisibility", [&](auto& r, bool g) { return !!r.SetVisibility("e-1", body, g); }, "PUT",
       "/api/v1/e-1/visibility", ""},
      {"Update", [&](auto& r, bool g) { return !!r.Update("e-1", body, g); }, "PUT", "/api/v1/e-1",
       ""},
  };
  for (const auto& c : cases) {
    for (bool global : {false, true}) {
      SCOPED_TRACE(c.name + (global ? " --global" : ""));
      // Without this, the count below would include the requests of earlier rows. Exactly one
      // request is expected even from the listing calls, as the served page is also the last one.
      platform_.ClearRequests();
      EXPECT_TRUE(c.call(*repo_, global));
      ASSERT_EQ(platform_.RequestCount(), 1u);
      RecordedRequest request = platform_.LastRequest();
      EXPECT_EQ(request.method, c.method);
      EXPECT_EQ(request.path, c.path);
      std::string query = c.query;
      // Parameters are sorted by name and account comes before depth, descending and include, so
      // putting it in front gives the sorted query. With no other parameters there must be no
      // trailing &.
      if (global) query = query.empty() ? "account=global" : "account=global&" + query;
      EXPECT_EQ(request.query, query);
      bool has_body = c.method == "POST" || c.method == "PUT";
      EXPECT_EQ(request.body, has_body ? R"({"name":"n"})" : "");
    }
  }
}

// The expected paths are in encoded form. An ID of just two dots has its dots escaped, since it
// would otherwise mean the parent segment; in x/../y escaping the slashes is enough, so the dots
// stay. A percent sign becomes %25, so 100%zz is not taken for a broken escape.
TEST_F(RepositoryTest, PutsEachIdIntoOnePathSegment) {
  struct Case {
    std::string id, path;
  } cases[] = {
      {"plain-id_1.2~", "/api/v1/plain-id_1.2~"},
      {"..", "/api/v1/%2E%2E"},
      {"x/../y", "/api/v1/x%2F..%2Fy"},
      {"a?b#c", "/api/v1/a%3Fb%23c"},
      {"100%zz", "/api/v1/100%25zz"},
  };
  for (const auto& c : cases) {
    platform_.ClearRequests();
    EXPECT_TRUE(repo_->Delete(c.id, false)) << c.id;
    EXPECT_EQ(platform_.LastRequest().path, c.path) << c.id;
    EXPECT_TRUE(repo_->GetRaw(c.id, true, false)) << c.id;
    EXPECT_EQ(platform_.LastRequest().path, c.path + "/*") << c.id;
  }
  // In a path a space becomes %20, not the + used in queries, and the @ stays as it is.
  EXPECT_TRUE(repo_->ResolveEmailToID("e/1", "a b@c.d", false));
  EXPECT_EQ(platform_.LastRequest().path, "/resolve/e%2F1/email/a%20b@c.d");
}

TEST_F(RepositoryTest, SearchGivesTheLeavesOfEveryTreeDepthFirst) {
  // s-1 holds p-1 and p-2, p-2 holds d-1, and s-2 has no children. The leaves are therefore p-1,
  // d-1 and s-2; s-1 and p-2 are passed through but not returned.
  page_ = {EntryJson("s-1", EntryJson("p-1") + "," + EntryJson("p-2", EntryJson("d-1"))),
           EntryJson("s-2")};
  SearchOption option;
  option.Query = Query();
  auto leaves = repo_->Search(&option, false, false);
  ASSERT_TRUE(leaves) << leaves.error().message();
  std::vector<std::string> ids;
  for (const auto& entry : *leaves) ids.push_back(entry.ID);
  EXPECT_EQ(ids, (std::vector<std::string>{"p-1", "d-1", "s-2"}));
  // An empty Query that is set still sends q= with no value, whereas a null option sends no q at
  // all.
  EXPECT_EQ(platform_.LastRequest().query, "include=%2A&q=");
  std::vector<std::string> handed;
  ASSERT_TRUE(repo_->EachSearchLeaf(
      &option, false, [&](const models::Entry& entry) { handed.push_back(entry.ID); }));
  EXPECT_EQ(handed, ids);
  // With true as the last argument the two roots come back with their children attached instead of
  // being flattened to leaves.
  auto trees = repo_->Search(&option, false, true);
  ASSERT_TRUE(trees);
  ASSERT_EQ(trees->size(), 2u);
  EXPECT_EQ((*trees)[0].Children->size(), 2u);
}

TEST_F(RepositoryTest, ReplyProblemsComeBackAsErrorsWithNoEntries) {
  struct Case {
    std::string body, error;
  } cases[] = {
      {"<html>oops</html>", "invalid character"},
      {R"({"resources":[{"id":"a","images":[]}]})", "images"},
      {R"({"resources":"many"})", "array"},
      {R"({"resources":[{"id":"a"}])", "unexpected end of JSON input"},
      {"[]", "object"},
  };
  for (const auto& c : cases) {
    // Status 200 makes the body the sole cause of failure. This route has to win over the
    // fixture's wildcard, and each pass puts a new body in its place.
    platform_.Route("GET", "/api/v1", FakeResponse{200, c.body});
    auto found = repo_->Search(nullptr, false, false);
    ASSERT_FALSE(found) << c.body;
    EXPECT_NE(found.error().message().find(c.error), std::string::npos)
        << c.body << ": " << found.error().message();
    // The truncated reply contains a complete entry a before the text breaks off. A count of zero
    // shows that no entry reaches the callback before the whole body has parsed.
    std::size_t handed = 0;
    auto each = repo_->EachSearchLeaf(nullptr, false, [&](const models::Entry&) { ++handed; });
    ASSERT_FALSE(each) << c.body;
    EXPECT_EQ(each.error().message(), found.error().message());
    EXPECT_EQ(handed, 0u) << c.body;
  }
}

TEST_F(RepositoryTest, RawChildrenEndAtTheFirstElementThatIsNoObject) {
  // The middle element is a JSON string. The walk stops there without an error and does not skip
  // ahead, so b is lost and only a is returned.
  page_ = {EntryJson("a"), R"("text")", EntryJson("b")};
  auto raw = repo_->GetRaw("e-1", true, false);
  ASSERT_TRUE(raw) << raw.error().message();
  ASSERT_EQ(raw->size(), 1u);
  EXPECT_EQ((*raw)[0]["id"], "a");
}

// Keywords keep the order of the calls, but filters are sorted by key: geo precedes tag although
// tag was added first.
TEST_F(RepositoryTest, QueryTextPutsKeywordsBeforeFilterTermsInKeyOrder) {
  EXPECT_EQ(
      Query().Keyword("foo").Keyword("bar").Filter("tag", "t").Filter("geo", "eu-gb").String(),
      "foo bar geo:eu-gb tag:t");
  EXPECT_EQ(Query().Filter("kind", "service").String(), "kind:service");
  EXPECT_EQ(Query().Keyword("").String(), "");
}

}  // namespace
}  // namespace zt::catalog_plugin::api
