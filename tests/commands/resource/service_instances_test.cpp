/*
 * Runs the service-instances command against a fake platform and compares its exit code, its
 * printed text and the requests it sent. Each test sets what the platform answers, passes the
 * command's words to Zt, then reads the result and the recorded requests; a route set later in a
 * test applies to the calls after it. A service name is resolved to an id that goes into the
 * listing query, while the location filter works on instances already fetched.
 */
#include <gtest/gtest.h>

#include "commands/resource/resource_fixture.h"

namespace zt::commands::resource::testing {
namespace {

// Starts with a space, so the text before it normally ends without one; an empty location
// therefore leaves two spaces in a row.
constexpr const char* kProgressTail = " under account Zantrel Test as user@example.com...\nOK\n";

class ServiceInstancesTest : public ResourceCommandTest {
 protected:
  // Five instances at two to a page make three pages, so a full listing takes three GETs. The
  // first four list as us-south, from two prefixed forms, a bare one and an empty one; i-5 lists
  // as eu-gb.
  void ServeFiveLocations() {
    ServeInstances(
        "/v1/resource_instances",
        {InstanceJson("i-1", "db", "zantrel-us-south", R"("tags":["a","b"],)"),
         InstanceJson("i-2", "web", "staging-us-south"), InstanceJson("i-3", "queue", "us-south"),
         InstanceJson("i-4", "cache", ""), InstanceJson("i-5", "logs", "zantrel-eu-gb")},
        2);
  }
};

// Matching is exact: US-SOUTH finds nothing though four instances are in us-south. An empty
// --location also finds nothing, unlike leaving out the flag, which lists all five. Finding
// nothing still exits with 0.
TEST_F(ServiceInstancesTest, FiltersByLocationWhateverItsPrefixAndKeepsTheListingOrder) {
  ServeFiveLocations();
  struct Case {
    std::vector<std::string> words;
    std::string out;
  } cases[] = {
      {{"service-instances"},
       std::string("Retrieving service instances in resource group default and all location") +
           kProgressTail +
           "Name    Location   State    Type               Tags   \n"
           "db      us-south   active   service_instance   a, b   \n"
           "web     us-south   active   service_instance      \n"
           "queue   us-south   active   service_instance      \n"
           "cache   us-south   active   service_instance      \n"
           "logs    eu-gb      active   service_instance      \n"},
      {{"service-instances", "--location", "us-south", "--long"},
       std::string("Retrieving service instances in resource group default and location us-south") +
           kProgressTail +
           "ID    Name    Location   State    Type               Tags   \n"
           "i-1   db      us-south   active   service_instance   a, b   \n"
           "i-2   web     us-south   active   service_instance      \n"
           "i-3   queue   us-south   active   service_instance      \n"
           "i-4   cache   us-south   active   service_instance      \n"},
      {{"service-instances", "--location", "US-SOUTH"},
       std::string("Retrieving service instances in resource group default and location US-SOUTH") +
           kProgressTail + "No service instance found.\n"},
      {{"service-instances", "--location", ""},
       std::string("Retrieving service instances in resource group default and location ") +
           kProgressTail + "No service instance found.\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.words.back());
    // Requests pile up in the platform; without clearing, the second case would count six GETs
    // instead of three.
    platform_.ClearRequests();
    auto result = Zt(c.words);
    EXPECT_EQ(result.exit_code, 0) << result.err;
    EXPECT_EQ(result.out, c.out);
    auto requests = Requests("GET", "/v1/resource_instances");
    // The pages are all fetched even when nothing matches, and the query below holds no location,
    // so the filter runs after the fetch. ASSERT stops the test here because requests[0] is read
    // next.
    ASSERT_EQ(requests.size(), 3u);
    EXPECT_EQ(requests[0].host, Host("rc"));
    EXPECT_EQ(requests[0].query, "resource_group_id=rg-1&resource_id=&resource_plan_id=");
  }
}

TEST_F(ServiceInstancesTest, AServiceNameIsLookedUpAmongTopLevelCatalogEntries) {
  ServeCatalog("/api/v1",
               {R"({"id":"svc-0","name":"other","children":[{"id":"svc-c","name":"child"}]})",
                R"({"id":"svc-1","name":"cloud-db"})"},
               1);
  ServeInstances("/v1/resource_instances", {InstanceJson("i-1", "db", "zantrel-us-south")});

  auto found = Zt({"service-instances", "--service-name", "cloud-db", "--location", "us-south"});
  EXPECT_EQ(found.exit_code, 0) << found.err;
  EXPECT_EQ(found.out,
            std::string("Retrieving service instances containing service cloud-db in resource "
                        "group default and location us-south") +
                kProgressTail +
                "Name   Location   State    Type               Tags   \n"
                "db     us-south   active   service_instance      \n");
  // The name has become its catalog id: cloud-db gives resource_id=svc-1. at(0) throws if no
  // listing was requested.
  EXPECT_EQ(Requests("GET", "/v1/resource_instances").at(0).query,
            "resource_group_id=rg-1&resource_id=svc-1&resource_plan_id=");

  // The name child exists only below svc-0, and Cloud-DB differs from cloud-db in case, so neither
  // is found.
  struct Case {
    const char* name;
  } missing[] = {{"child"}, {"Cloud-DB"}};
  for (const Case& c : missing) {
    SCOPED_TRACE(c.name);
    auto result = Zt({"service-instances", "--service-name", c.name});
    EXPECT_EQ(result.exit_code, 1);
    // The output begins with FAILED: the lookup comes before the progress line, so an unknown
    // service prints none.
    EXPECT_EQ(result.out, std::string("FAILED\nService ") + c.name + " was not found.\n\n");
  }

  auto all_locations = Zt({"service-instances", "--service-name", "cloud-db"});
  EXPECT_EQ(all_locations.out.substr(0, all_locations.out.find('\n')),
            "Retrieving service instances containing service cloud-db in resource group default "
            "and all location under account Zantrel Test as user@example.com...");
}

TEST_F(ServiceInstancesTest, RefusesArgumentsAndReportsControllerFailures) {
  auto usage = Zt({"service-instances", "extra"});
  EXPECT_EQ(usage.exit_code, 2);
  EXPECT_EQ(usage.out.rfind("FAILED\nIncorrect Usage.\n\n", 0), 0u) << usage.out;
  EXPECT_EQ(platform_.RequestCount(), 0u);

  // The created_at of i-2 is not a time. One unreadable instance fails the whole command, though
  // i-1 reads well.
  ServeInstances("/v1/resource_instances",
                 {InstanceJson("i-1", "db", ""), R"({"id":"i-2","created_at":"yesterday"})"}, 1);
  auto broken = Zt({"service-instances"});
  EXPECT_EQ(broken.exit_code, 1);
  EXPECT_NE(broken.out.find("FAILED\nError parsing JSON"), std::string::npos) << broken.out;

  // Replaces the answer served above for the same path; the message in the body of the 500 must
  // reach the user.
  platform_.Route("GET", "/v1/resource_instances",
                  FakeResponse{500, R"({"message":"controller down"})"});
  auto failed = Zt({"service-instances"});
  EXPECT_EQ(failed.exit_code, 1);
  EXPECT_NE(failed.out.find("controller down"), std::string::npos) << failed.out;
}

// A CRN is checked when its instance is read, whether or not the table shows a segment of it.
TEST_F(ServiceInstancesTest, AMalformedCrnFailsTheListingShownOrNot) {
  // extra is spliced into the instance's JSON, so it ends in a comma. The first CRN stops after
  // six segments where a full one has ten; the second has ten, but its scope acc lacks the slash
  // of a form such as a/account-1.
  struct Case {
    const char* name;
    std::string extra;
    std::string cause;
  } cases[] = {
      {"crn", R"("crn":"crn:v1:zantrel:public:cloud-db:us-south",)", "malformed CRN"},
      {"scope", R"("crn":"crn:v1:zantrel:public:cloud-db:us-south:acc:i-2::",)",
       "malformed scope in CRN"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ServeInstances("/v1/resource_instances",
                   {InstanceJson("i-1", "db", "zantrel-us-south"),
                    InstanceJson("i-2", "web", "zantrel-us-south", c.extra)},
                   1);
    auto listed = Zt({"service-instances"});
    EXPECT_EQ(listed.exit_code, 1);
    // The first instance is valid, yet neither OK nor its row is printed: the failure comes before
    // the table is started.
    EXPECT_EQ(listed.out, std::string("Retrieving service instances in resource group default "
                                      "and all location under account Zantrel Test as "
                                      "user@example.com...\nFAILED\nError parsing JSON: ") +
                              c.cause + "\n\n");
  }
}

}  // namespace
}  // namespace zt::commands::resource::testing
