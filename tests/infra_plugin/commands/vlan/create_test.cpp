// "zt sk vlan create" through the built zt against the fake infrastructure API: the order and
// its checks.
#include <gtest/gtest.h>

#include "infra_plugin/commands/vlan/vlan_fixture.h"
#include "support/infra_calls.h"

namespace zt::testing {
namespace {

// Checks the create command from its flags to the order it places. Wrong flags end with exit code
// 1 before any request, and a refusal by the manager ends with exit code 2. An accepted order
// first finds the data center, then takes its prices from the package items, and places the order
// last.
TEST_F(SkVlanTest, CreateChecksItsFlagsInOrderBeforeAnyRequest) {
  const std::string options = "\nRun 'zt sk vlan options' to check available options.\n";
  struct Case {
    std::vector<std::string> flags;
    // The cases also fix which check speaks first: the second gives both router and data center,
    // which clash, yet the missing size is what gets reported.
    std::string error;
  } cases[] = {
      {{"-t", "public", "-d", "dal09", "-s", "24"},
       "Incorrect Usage: [-s|--size] is required, either 8 (5 usable IPs) or 16 (13 usable IPs) "
       "or 32 (29 usable IPs)."},
      {{"-r", "bcr01a.dal09", "-d", "dal09"},
       "Incorrect Usage: [-s|--size] is required, either 8 (5 usable IPs) or 16 (13 usable IPs) "
       "or 32 (29 usable IPs)."},
      {{"-d", "dal09", "-s", "16"},
       "Incorrect Usage: [-d|--datacenter] and [-t|--vlan-type] are required."},
      {{"-t", "Public", "-d", "dal09", "-s", "16"},
       "Incorrect Usage: [-t|--vlan-type] is required, must be either public or private."},
      {{"-r", "bcr01a.dal09", "-t", "public", "-s", "16"},
       "Incorrect Usage: [-r|--router] is not allowed with [-d|--datacenter] or [-t|--vlan-type]."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.error);
    std::vector<std::string> words = {"vlan", "create", "-f"};
    words.insert(words.end(), c.flags.begin(), c.flags.end());
    auto result = Sk(words);
    EXPECT_EQ(result.exit_code, 1);
    EXPECT_EQ(result.err, c.error + options);
  }
  EXPECT_TRUE(api_.Calls().empty());
}

TEST_F(SkVlanTest, CreateOrdersOnTheRouterAfterTheQuestion) {
  Catalogue();
  // Without -f the command asks first. The answer n is a normal end with exit code 0, while input
  // that is closed before an answer gives exit code 1, and neither sends a request.
  auto no = Sk({"vlan", "create", "-r", "bcr01a.dal09", "-s", "16"}, "n\n");
  EXPECT_EQ(no.exit_code, 0) << no.err;
  EXPECT_TRUE(no.out.starts_with("This action will incur charges on your account. Continue?"));
  EXPECT_TRUE(no.out.ends_with("\nAborted.\n")) << no.out;
  auto closed = Sk({"vlan", "create", "-r", "bcr01a.dal09", "-s", "16"});
  EXPECT_EQ(closed.exit_code, 1);
  EXPECT_TRUE(api_.Calls().empty());

  auto result = Sk({"vlan", "create", "-r", "bcr01a.dal09", "-s", "16"}, "y\n");
  EXPECT_EQ(result.exit_code, 0) << result.err;
  EXPECT_TRUE(result.out.ends_with("y\nOK\nThe order 777 was placed.\n")) << result.out;
  auto wire = Wire();
  ASSERT_EQ(wire.size(), 3u);
  EXPECT_EQ(
      wire[0],
      R"(GET Skarneth_Location_Datacenter/getDatacenters.json?objectMask=mask[longName,id,name])"
      R"(&objectFilter={"name":{"operation":"dal09"}})");
  // The router bcr01a.dal09 is split at the dot: dal09 finds location 1234 and bcr01a becomes
  // hostnameRouter. Price 11 is chosen over price 10, which is bound to a location group, and
  // price 16 belongs to the item with capacity 16.
  EXPECT_EQ(wire[2],
            R"(POST Skarneth_Product_Order/placeOrder.json {"parameters":[{"complexType":)"
            R"("Skarneth_Container_Product_Order_Network_Vlan","location":"1234","packageId":0,)"
            R"("prices":[{"id":11},{"id":16}],"quantity":1,"hostnameRouter":"bcr01a","name":""},)"
            R"(false]})");
}

TEST_F(SkVlanTest, CreateFailsWithTheManagersReason) {
  Catalogue();
  auto no_datacenter_part = Sk({"vlan", "create", "-r", "bcr01a", "-s", "16", "-f"});
  EXPECT_EQ(no_datacenter_part.exit_code, 2);
  EXPECT_EQ(no_datacenter_part.err,
            "Failed to add VLAN.\n"
            "The router host name bcr01a has no data center part (e.g.: bcr01a.dal09).\n");
  EXPECT_TRUE(api_.Calls().empty());
  // The catalogue has a private VLAN item and a 16 address item only, so a public VLAN of size 8
  // finds no price.
  auto unpriced = Sk({"vlan", "create", "-t", "public", "-d", "dal09", "-s", "8", "-f"});
  EXPECT_EQ(unpriced.exit_code, 2);
  EXPECT_EQ(unpriced.err, "Failed to add VLAN.\nFailed to find price for this type of vlan.\n");
  // A reply that does not read orders nothing.
  Reply("GET Skarneth_Location_Datacenter/getDatacenters", {{200, R"([{"id":"x")"}});
  // Forgets the requests of the unpriced run, so that the count below covers the malformed reply
  // alone.
  api_.ClearCalls();
  auto malformed = Sk({"vlan", "create", "-t", "private", "-d", "dal09", "-s", "16", "-f"});
  EXPECT_EQ(malformed.exit_code, 2);
  EXPECT_TRUE(malformed.err.starts_with("Failed to add VLAN.\n")) << malformed.err;
  EXPECT_EQ(Wire().size(), 1u);
}

}  // namespace
}  // namespace zt::testing
