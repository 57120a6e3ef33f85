/*
 * Checks which error a set of command requirements reports for a given configuration. A table
 * pairs each check with a session; the session is written into a fresh configuration, the check
 * runs on it, and the message is compared in full. The rows fix both the implied conditions, such
 * as login needing an endpoint, and the order in which unmet ones are reported. A last test counts
 * loads through a stub persistor to show that an empty set of requirements never touches the
 * configuration.
 */
#include "commands/requirements.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "api/support/api_fixture.h"
#include "sdk/configuration/core_config/repository.h"

namespace zt::commands {
namespace {

using api::testing::TestConfig;

// What is set in the configuration; each field needs the ones before it only where the
// row says so.
struct Session {
  bool endpoint = false;
  // An empty string means that no region is set at all, which leaves the configuration without a
  // cloud name.
  const char* region_id = "";  // decides the cloud name
  bool login = false;
  bool iam = false;
  bool account = false;
  bool org = false;
  bool space = false;
  bool group = false;
};

// The values are positional, so a field added to or moved within Session shifts their meaning here
// and in the one table row that is written the same way.
const Session kFull{true, "qelt:rk:us-south", true, true, true, true, true, true};

// Writes only what the session turns on; everything else keeps the state of the configuration
// passed in. The table therefore hands over a new one for each row.
void Apply(const Session& s, core_config::ReadWriter& config) {
  if (s.endpoint) {
    config.SetAPIEndpoint("https://api.zt.localhost");
    config.SetAPIVersion("2.92.0");
  }
  if (*s.region_id != '\0') config.SetRegion({s.region_id, "us-south", "public"});
  if (s.login) config.SetUAAToken("bearer uaa");
  if (s.iam) config.SetIAMToken("bearer iam");
  if (s.account) config.SetAccount({"account-guid", "Account", "owner"});
  if (s.org) config.SetOrganizationFields({"org-guid", "org", {}});
  if (s.space) config.SetSpaceFields({"space-guid", "dev", false});
  if (s.group) config.SetResourceGroup({"group-guid", "default", "ACTIVE", true, "q"});
}

// Takes the session by value, so kFull stays intact and calls can be nested to clear two fields.
// The member pointer accepts bool fields only, so the region cannot be cleared this way.
Session Without(Session s, bool Session::*field) {
  s.*field = false;
  return s;
}

struct Case {
  const char* name;
  std::function<Status(const core_config::Reader&)> check;
  Session session;
  const char* error;  // nullptr: no error
};

// Captures the requirements by value, because the rows pass temporaries that are gone by the time
// the check is called.
std::function<Status(const core_config::Reader&)> Require(Requirements requirements) {
  return [requirements](const core_config::Reader& config) { return requirements.Check(config); };
}

TEST(RequirementsTest, WidensThenReportsTheFirstUnmetConditionWithItsHint) {
  // These strings must be declared before the table and outlive it, since the rows keep only their
  // c_str() pointers.
  const std::string space_and_org =
      "No org and space targeted. Use 'zt target -o ORG -s SPACE' to target an org and space.";
  const std::string space = "No space targeted. Use 'zt target -s SPACE' to target a space.";
  const std::string environment = "The operation is not supported in your targeted environment.";
  const std::string endpoint = "No API endpoint set. Use 'zt api' to set an endpoint.";
  // Several rows leave more than one condition unmet, and the message shows which is tested first.
  // With an endpoint, region yp:dal:x and no login, a resource group requirement reports the
  // environment, so the cloud comes before the login; with nothing set it reports the endpoint, so
  // that comes before the cloud. ResourceServiceEnabled on its own passes without an endpoint, so
  // it implies nothing else. The designated initializers must follow the declaration order of the
  // fields.
  const Case cases[] = {
      {"nothing required", Require({}), {}, nullptr},
      {"endpoint", Require({.HasAPIEndpoint = true}), {}, endpoint.c_str()},
      {"login",
       Require({.IsLoggedIn = true}),
       {.endpoint = true},
       "Not logged in. Use 'zt login' to log in."},
      {"login implies endpoint", Require({.IsLoggedIn = true}), {}, endpoint.c_str()},
      {"space without org",
       Require({.SpaceTargeted = true}),
       {.endpoint = true, .login = true},
       space_and_org.c_str()},
      {"space with org",
       Require({.SpaceTargeted = true}),
       {.endpoint = true, .login = true, .org = true},
       space.c_str()},
      {"org",
       Require({.OrgTargeted = true}),
       {.endpoint = true, .login = true},
       "No org targeted. Use 'zt target -o ORG' to target an org."},
      {"identity token",
       Require({.HasIAMToken = true}),
       {.endpoint = true, .login = true},
       "The operation is not supported: IAM token is required."},
      {"account",
       Require({.HasAccount = true}),
       {.endpoint = true, .login = true},
       "No account targeted. Use 'zt target -c ACCOUNT_ID' to target an account."},
      {"resource group: cloud before login",
       Require({.ResourceGroupTargeted = true}),
       {.endpoint = true, .region_id = "yp:dal:x"},
       environment.c_str()},
      {"resource group: no cloud name",
       Require({.ResourceGroupTargeted = true}),
       {.endpoint = true},
       environment.c_str()},
      {"resource group: endpoint first",
       Require({.ResourceGroupTargeted = true}),
       {},
       endpoint.c_str()},
      {"resource group: implies identity token", Require({.ResourceGroupTargeted = true}),
       Without(kFull, &Session::iam), "The operation is not supported: IAM token is required."},
      {"resource group missing", Require({.ResourceGroupTargeted = true}),
       Without(kFull, &Session::group),
       "No resource group targeted. Use 'zt target -g RESOURCE_GROUP' to target a resource "
       "group."},
      {"staging cloud offers the resource service",
       Require({.ResourceGroupTargeted = true}),
       {true, "qelt:rz1:x", true, true, true, false, false, true},
       nullptr},
      {"resource service alone tests only the cloud",
       Require({.ResourceServiceEnabled = true}),
       {.region_id = "qelt:rk:us-south"},
       nullptr},
      {"resource service alone, other cloud",
       Require({.ResourceServiceEnabled = true}),
       {.endpoint = true, .region_id = "qelt:xx:us-south"},
       environment.c_str()},
      {"everything on a full session", Require({true, true, true, true, true, true, true, true}),
       kFull, nullptr},
      {"CheckAccountAndIAM", CheckAccountAndIAM, Without(kFull, &Session::account),
       "No account targeted. Use 'zt target -c ACCOUNT_ID' to target an account."},
      {"CheckAccountAndIAM: no resource service needed",
       CheckAccountAndIAM,
       {.endpoint = true, .login = true, .iam = true, .account = true},
       nullptr},
      {"CheckResourceGroup", CheckResourceGroup, Without(kFull, &Session::group),
       "No resource group targeted. Use 'zt target -g RESOURCE_GROUP' to target a resource "
       "group."},
      {"CheckSpaceAndResourceGroup: space before group", CheckSpaceAndResourceGroup,
       Without(Without(kFull, &Session::space), &Session::group), space.c_str()},
      {"CheckSpaceAndResourceGroup: no org", CheckSpaceAndResourceGroup,
       Without(kFull, &Session::org), space_and_org.c_str()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TestConfig config;
    Apply(c.session, *config);
    Status status = c.check(*config);
    if (c.error == nullptr) {
      // The streamed status.error() is evaluated only when the expectation fails, that is, when
      // there is an error to read.
      EXPECT_TRUE(status.has_value()) << status.error().message();
    } else {
      // Has to be an ASSERT: the next line reads the error, which exists only when the status has
      // no value.
      ASSERT_FALSE(status.has_value());
      EXPECT_EQ(status.error().message(), c.error);
    }
  }
}

// The free function must give the same result as the member Check, here the message of the table's
// "endpoint" row.
TEST(RequirementsTest, CheckRequirementsIsCheck) {
  TestConfig config;
  auto status = CheckRequirements(*config, {.HasAPIEndpoint = true});
  ASSERT_FALSE(status.has_value());
  EXPECT_EQ(status.error().message(), "No API endpoint set. Use 'zt api' to set an endpoint.");
}

// Counts the loads of one configuration file.
class CountingPersistor final : public sdk::configuration::Persistor {
 public:
  // The count lives outside because the persistor is handed over to the configuration, after which
  // the test can no longer reach it. The referenced int must outlive the persistor.
  explicit CountingPersistor(int& loads) : loads_(loads) {}
  bool Exists() const override { return true; }
  // Reports success without filling in the data, so a configuration built on it reads as unset.
  Status Load(sdk::configuration::DataInterface&) override {
    ++loads_;
    return {};
  }
  Status Save(const sdk::configuration::DataInterface&) override { return {}; }

 private:
  int& loads_;
};

TEST(RequirementsTest, AnEmptyRecordReadsNothing) {
  int loads = 0;
  // Both persistors share one counter, so a load through either of them shows up. loads is
  // declared before config and so is destroyed after it.
  auto config = core_config::NewCoreConfigFromPersistor(std::make_unique<CountingPersistor>(loads),
                                                        std::make_unique<CountingPersistor>(loads),
                                                        [](const Error&) {});
  // The empty record goes first, while the count is still 0; any check that reads the
  // configuration would spoil the comparison.
  EXPECT_TRUE(Requirements{}.Check(*config).has_value());
  EXPECT_EQ(loads, 0);
  EXPECT_FALSE(Requirements{.HasAPIEndpoint = true}.Check(*config).has_value());
  EXPECT_GT(loads, 0);  // the counter does see reads
}

}  // namespace
}  // namespace zt::commands
