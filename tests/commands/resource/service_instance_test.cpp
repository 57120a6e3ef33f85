/*
 * Looks up service instances by name and prints a block of details, or just the ID, for each
 * match. The listing holds IDs of the service, plan and resource group, which further requests
 * turn into names. Name and location filter the matches, and a name that cannot be fetched leaves
 * its field empty instead of failing the command.
 */
#include <gtest/gtest.h>

#include "commands/resource/resource_fixture.h"

namespace zt::commands::resource::testing {
namespace {

class ServiceInstanceTest : public ResourceCommandTest {
 protected:
  ServiceInstanceTest() {
    // Two instances share the name db but differ in location and tags, so tests can tell both
    // blocks and the location filter apart.
    ServeInstances("/v1/resource_instances",
                   {InstanceJson("i-1", "db", "zantrel-us-south", R"("tags":["a","b"],)"),
                    InstanceJson("i-2", "db", "staging-eu-gb"), InstanceJson("i-3", "web", "")});
    // The names served here are capitalised unlike IDs, which shows that the printed values come
    // from these lookups.
    platform_.Route("GET", "/api/v1/svc-1",
                    FakeResponse{200, R"({"kind":"service","name":"Cloud-DB"})"});
    platform_.Route("GET", "/api/v1/plan-1", FakeResponse{200, R"({"kind":"plan","name":"Lite"})"});
    platform_.Route("GET", "/v1/resource_groups/rg-1",
                    FakeResponse{200, GroupJson("rg-1", "default")});
  }
};

TEST_F(ServiceInstanceTest, ShowsOneBlockPerInstanceOfTheNameWithItsNamesFilledIn) {
  auto result = Zt({"service-instance", "db"});
  EXPECT_EQ(result.exit_code, 0) << result.out;
  // The second instance has no tags, so its last line has a label and blanks only. Its deployment
  // staging-eu-gb is shown as eu-gb.
  const std::string second_block =
      "                          \n"
      "Name:                  db   \n"
      "ID:                    i-2   \n"
      "Location:              eu-gb   \n"
      "Service Name:          Cloud-DB   \n"
      "Service Plan Name:     Lite   \n"
      "Resource Group Name:   default   \n"
      "State:                 active   \n"
      "Type:                  service_instance   \n"
      "Tags:                     \n";
  EXPECT_EQ(result.out,
            "Retrieving service instance db in resource group default under account Zantrel Test "
            "as user@example.com...\n"
            "OK\n"
            "                          \n"
            "Name:                  db   \n"
            "ID:                    i-1   \n"
            "Location:              us-south   \n"
            "Service Name:          Cloud-DB   \n"
            "Service Plan Name:     Lite   \n"
            "Resource Group Name:   default   \n"
            "State:                 active   \n"
            "Type:                  service_instance   \n"
            "Tags:                  a, b   \n" +
                second_block);
  auto listing = Requests("GET", "/v1/resource_instances").at(0);
  // The filters for service and plan are sent even though they are empty; only the resource group
  // narrows the listing.
  EXPECT_EQ(listing.query, "resource_group_id=rg-1&resource_id=&resource_plan_id=");
  // Groups are read from the rm host, so the path alone would not prove that the right service was
  // asked.
  EXPECT_EQ(Requests("GET", "/v1/resource_groups/rg-1").at(0).host, Host("rm"));
}

TEST_F(ServiceInstanceTest, PrintsTheIdsAloneOrNothingFoundAtTheLocation) {
  // Both the name and the location have to match in letter case: DB and US-SOUTH find nothing,
  // while eu-gb keeps i-2 and drops i-1. Finding nothing exits with 1.
  struct Case {
    std::vector<std::string> words;
    int exit_code;
    std::string out;
  } cases[] = {
      {{"service-instance", "db", "--id"}, 0, "i-1\ni-2\n"},
      {{"service-instance", "db", "--id", "--location", "eu-gb"}, 0, "i-2\n"},
      {{"service-instance", "db", "--id", "--location", "US-SOUTH"},
       1,
       "FAILED\nService instance db was not found\n\n"},
      {{"service-instance", "DB", "--id"}, 1, "FAILED\nService instance DB was not found\n\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.words.back());
    auto result = Zt(c.words);
    EXPECT_EQ(result.exit_code, c.exit_code);
    EXPECT_EQ(result.out, c.out);
  }
  // Exactly one name is accepted; none or two are usage errors.
  EXPECT_EQ(Zt({"service-instance"}).exit_code, 2);
  EXPECT_EQ(Zt({"service-instance", "a", "b"}).exit_code, 2);
}

TEST_F(ServiceInstanceTest, ANameThatCannotBeLookedUpStaysEmpty) {
  // A missing entry and a server error are treated alike. The plan still resolves, so one failed
  // lookup does not stop the others.
  platform_.Route("GET", "/api/v1/svc-1", FakeResponse{404, R"({"message":"gone"})"});
  platform_.Route("GET", "/v1/resource_groups/rg-1", FakeResponse{500, R"({"message":"down"})"});
  auto result = Zt({"service-instance", "db", "--location", "us-south"});
  EXPECT_EQ(result.exit_code, 0) << result.out;
  EXPECT_NE(result.out.find("Service Name:             \n"
                            "Service Plan Name:     Lite   \n"
                            "Resource Group Name:      \n"),
            std::string::npos)
      << result.out;
}

}  // namespace
}  // namespace zt::commands::resource::testing
