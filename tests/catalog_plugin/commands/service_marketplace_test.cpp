// catalog service-marketplace through the built zt against the fake catalog service: the rc
// filter and the object-storage look-up.
#include <gtest/gtest.h>

#include "catalog_plugin/support/catalog_command_fixture.h"

namespace zt::catalog_plugin::commands {
namespace {

using catalog_plugin::testing::Page;
using zt::testing::FakeResponse;
using zt::testing::RecordedRequest;

const std::string kOfferedQueue =
    R"({"id":"svc-q","name":"queue","kind":"service","tags":["mq","x"],)"
    R"("provider":{"name":"Zantrel"}})";
// It has no provider and no tags, so its row ends in blank cells.
const std::string kObjectStorage = R"({"id":"svc-bd","name":"brindle-depot","kind":"service"})";

class MarketplaceTest : public catalog_plugin::testing::CatalogCommandTest {
 protected:
  // The listing answers by its query text: the services, or the object-storage look-up.
  void ServeSearch(std::string services, FakeResponse storage = {200, Page({kObjectStorage})}) {
    // Both replies are copied into the handler, which outlives this call. Query gives the decoded
    // text, and a query that is not exactly the look-up's gets the listing, whatever its filter.
    platform_.Route("GET", "/api/v1", [=](const RecordedRequest& request) {
      if (request.Query("q") == "brindle-depot") return storage;
      return FakeResponse{200, services};
    });
  }
};

// The look-up goes out only when the listing lacks the object-storage service, and it searches
// globally even without --global. A service already listed keeps its place and costs no second
// request. With an empty listing the looked-up service is the whole table; when both are empty, a
// message replaces the table.
TEST_F(MarketplaceTest, AddsTheObjectStorageServiceOnceAtTheEnd) {
  ServeSearch(Page({kOfferedQueue}));
  auto result = Zt({"service-marketplace"});
  EXPECT_EQ(result.exit_code, 0) << result.out;
  EXPECT_EQ(result.out,
            "Getting service offerings...\n"
            "OK\n"
            "ID       Name            Provider   Tags   \n"
            "svc-q    queue           Zantrel    mq,x   \n"
            "svc-bd   brindle-depot                 \n");
  EXPECT_EQ(CatalogRequests(),
            (std::vector<std::string>{"GET /api/v1?include=%2A&q=kind%3Aservice",
                                      "GET /api/v1?account=global&include=%2A&q=brindle-depot"}));

  platform_.ClearRequests();
  ServeSearch(Page({kObjectStorage, kOfferedQueue}));
  auto listed = Zt({"service-marketplace", "--global"});
  EXPECT_EQ(listed.out,
            "Getting service offerings...\n"
            "OK\n"
            "ID       Name            Provider   Tags   \n"
            "svc-bd   brindle-depot                 \n"
            "svc-q    queue           Zantrel    mq,x   \n");
  EXPECT_EQ(CatalogRequests(),
            (std::vector<std::string>{"GET /api/v1?account=global&include=%2A&q=kind%3Aservice"}));

  ServeSearch(Page({}));
  EXPECT_EQ(Zt({"service-marketplace"}).out,
            "Getting service offerings...\nOK\nID       Name            Provider   Tags   \n"
            "svc-bd   brindle-depot                 \n");
  ServeSearch(Page({}), {200, Page({})});
  EXPECT_EQ(Zt({"service-marketplace"}).out,
            "Getting service offerings...\nOK\nNo entry is found.\n");
}

// --cf is the opposite of --rc: --cf and --rc=false both ask for rc:false, and --cf=false and --rc
// both for rc:true. Under rc:false the object-storage service is not looked up, so just one
// request is made.
TEST_F(MarketplaceTest, FiltersByRCAsTheGivenFlagSays) {
  ServeSearch(Page({kOfferedQueue}));
  struct Case {
    std::string flag;
    std::string rc;
    bool looks_up_storage;
  } cases[] = {
      {"--cf", "rc:false", false},
      {"--cf=false", "rc:true", true},
      {"--rc", "rc:true", true},
      {"--rc=false", "rc:false", false},
  };
  for (const auto& c : cases) {
    platform_.ClearRequests();
    auto result = Zt({"service-marketplace", c.flag});
    EXPECT_EQ(result.exit_code, 0) << c.flag << result.out;
    auto requests = Requests("GET", "/api/v1");
    ASSERT_EQ(requests.size(), c.looks_up_storage ? 2u : 1u) << c.flag;
    // The query is compared decoded, so the terms are parted by a plain space here.
    EXPECT_EQ(requests[0].Query("q"), "kind:service " + c.rc) << c.flag;
  }
}

TEST_F(MarketplaceTest, RefusesWrongUsageAndReportsAFailingLookUp) {
  ServeSearch(Page({kOfferedQueue}), {500, R"({"code":500,"message":"depot down"})"});
  // The two flags mean the same filter here, rc:true, and are still refused together.
  auto both = Zt({"service-marketplace", "--cf=false", "--rc"});
  EXPECT_EQ(both.exit_code, 1);
  EXPECT_EQ(both.out, "FAILED\nIncorrect usage. Cannot specify both --cf and --rc.\n\n");
  auto positional = Zt({"service-marketplace", "queue"});
  EXPECT_EQ(positional.exit_code, 2);
  EXPECT_TRUE(positional.out.starts_with("FAILED\nIncorrect Usage.\n\nNAME:\nservice-marketplace"))
      << positional.out;
  // This covers both refusals above and has to come before the next run, which does send requests.
  EXPECT_TRUE(CatalogRequests().empty());

  // The listing itself succeeds, but a failing look-up fails the whole command, and the queue's
  // row is not shown.
  auto failed = Zt({"service-marketplace"});
  EXPECT_EQ(failed.exit_code, 1);
  EXPECT_EQ(failed.out, "Getting service offerings...\nFAILED\n[500] depot down\n\n");
}

}  // namespace
}  // namespace zt::catalog_plugin::commands
