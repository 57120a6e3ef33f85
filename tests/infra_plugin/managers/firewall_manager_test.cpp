// The firewall manager's own rules: the typed identifier, which VLANs carry a firewall, the
// port speed of a server, and the access control list an edit of a dedicated firewall names.
#include "infra_plugin/managers/firewall_manager.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "infra_api/datatypes/records/Network_Component_Firewall.h"
#include "infra_api/datatypes/records/Network_Firewall_Module_Context_Interface.h"
#include "infra_api/session/session.h"
#include "support/fake_infra_api.h"
#include "support/fake_platform.h"
#include "support/infra_calls.h"

namespace zt::infra_plugin::managers {
namespace {

using zt::testing::FakeResponse;

// As members are built in declaration order, platform_ must precede api_, which is constructed
// from it. The session is filled in before the manager is made from it.
class FirewallManagerTest : public ::testing::Test {
 protected:
  FirewallManagerTest() : api_(platform_) {
    session_.Endpoint = api_.http_rest_endpoint();
    session_.UserName = "user";
    session_.APIKey = "key";
    manager_ = NewFirewallManager(session_);
  }
  zt::testing::FakePlatform platform_;
  zt::testing::FakeInfraApi api_;
  infra_api::session::Session session_;
  std::unique_ptr<FirewallManager> manager_;
};

TEST_F(FirewallManagerTest, ParsesTheTypedIdentifier) {
  // The common end of the malformed-identifier messages; each case puts the offending text in
  // front of it.
  const std::string invalid_id =
      ": ID should be of the form xxx:yyy, xxx is the type of the firewall, yyy is the positive "
      "integer ID.";
  struct Case {
    std::string text;
    std::string type;
    std::int64_t id;
    // Empty when the text must parse; otherwise the complete message.
    std::string error;
  } cases[] = {
      {"vlan:12", "vlan", 12, ""},
      {"server:0", "server", 0, ""},
      {"vs:-4", "vs", -4, ""},
      {"vlan", "", 0, "Invalid ID vlan" + invalid_id},
      {"vlan:1:2", "", 0, "Invalid ID vlan:1:2" + invalid_id},
      {"vs:abc", "", 0, "Invalid ID vs:abc" + invalid_id},
      {"vs: 5", "", 0, "Invalid ID vs: 5" + invalid_id},
      {"hardware:5", "", 0,
       "Invalid firewall type hardware: firewall type should be either vlan, vs or server."},
      {"VLAN:5", "", 0,
       "Invalid firewall type VLAN: firewall type should be either vlan, vs or server."},
  };
  // The text must hold exactly one colon, and all that follows it must be an integer, so
  // "vlan:1:2" and the blank in "vs: 5" are refused. Zero and negative numbers are accepted:
  // "vs:-4" gives Id -4. The type is matched with its case, so "VLAN" is unknown.
  for (const Case& c : cases) {
    auto parsed = manager_->ParseFirewallID(c.text);
    if (c.error.empty()) {
      // The parsed value may be read only after this check, so a failure has to end the test here.
      ASSERT_TRUE(parsed) << c.text << ": " << parsed.error().message();
      EXPECT_EQ(parsed->Type, c.type);
      EXPECT_EQ(parsed->Id, c.id);
    } else {
      ASSERT_FALSE(parsed) << c.text;
      EXPECT_EQ(parsed.error().message(), c.error);
    }
  }
}

TEST_F(FirewallManagerTest, AVlanCarriesAFirewallByAFlagOrAnyFirewallList) {
  datatypes::Network_Vlan bare;
  EXPECT_FALSE(manager_->HasFirewall(bare));
  datatypes::Network_Vlan guests;
  // A single empty entry is enough: what counts is that the list is not empty, not what the entry
  // holds.
  guests.FirewallGuestNetworkComponents.emplace_back();
  EXPECT_TRUE(manager_->HasFirewall(guests));
  datatypes::Network_Vlan high_availability;
  // A dedicated flag of 0 neither counts as a firewall nor stops the check from looking at the
  // high availability flag.
  high_availability.DedicatedFirewallFlag = 0;
  high_availability.HighAvailabilityFirewallFlag = true;
  EXPECT_TRUE(manager_->HasFirewall(high_availability));
}

TEST_F(FirewallManagerTest, AHardwareServersSpeedIsItsFastestPortOrGroup) {
  // The speeds inside a group are added up, 1000 + 1000 = 2000, and the larger of that and the
  // single port's 100 is the answer. Taking the fastest single port would give 1000.
  api_.Rest("GET", "Skarneth_Hardware_Server/5/getFrontendNetworkComponents.json",
            FakeResponse{200, R"([{"maxSpeed":100},{"networkComponentGroup":{"networkComponents":)"
                              R"([{"maxSpeed":1000},{"maxSpeed":1000}]}}])"});
  // One port without a speed and one group without members: nothing to take a maximum of, which
  // must be an error and not a speed of 0.
  api_.Rest("GET", "Skarneth_Hardware_Server/6/getFrontendNetworkComponents.json",
            FakeResponse{200, R"([{},{"networkComponentGroup":{}}])"});
  EXPECT_EQ(manager_->GetFirewallPortSpeed(5, false).value_or(0), 2000);
  auto none = manager_->GetFirewallPortSpeed(6, false);
  ASSERT_FALSE(none);
  EXPECT_EQ(none.error().message(), "Unable to find network port speed for this device.");
}

TEST_F(FirewallManagerTest, ADedicatedEditNamesTheLastInboundListOutsideTheInsideInterface) {
  struct Case {
    std::string firewall;
    // From the first firewall this is 21: list 11 belongs to the inside interface and 22 is
    // outbound. A VLAN without interfaces gives 0.
    std::int64_t list_id;
  } cases[] = {
      {R"({"networkVlan":{"firewallInterfaces":[)"
       R"({"name":"inside","firewallContextAccessControlLists":[{"direction":"in","id":11}]},)"
       R"({"name":"outside","firewallContextAccessControlLists":[{"direction":"in","id":21},)"
       R"({"direction":"out","id":22}]}]}})",
       21},
      {R"({"networkVlan":{}})", 0},
  };
  for (const Case& c : cases) {
    // Removes the previous round's calls, so that calls[1] below is this round's write.
    api_.ClearCalls();
    // The method tells the two steps apart: the GET reads the firewall with its interfaces, and
    // the write that follows gets a plain success. c is captured by reference, so the handler is
    // set anew in each round.
    api_.AnswerAll([&](const zt::testing::InfraCall& call) {
      if (call.request.method == "GET") return FakeResponse{200, c.firewall};
      return FakeResponse{200, R"({"id":1})"};
    });
    // An empty rule list keeps the request down to the one member under test.
    ASSERT_TRUE(manager_->EditDedicatedFirewallRules(3, {}));
    auto calls = api_.Calls();
    ASSERT_EQ(calls.size(), 2u);
    // The list id is sent even when 0; the codec leaves an empty rule list out.
    EXPECT_EQ(calls[1].parameters[0],
              nlohmann::ordered_json::parse(R"({"firewallContextAccessControlListId":)" +
                                            std::to_string(c.list_id) + "}"));
  }
}

TEST_F(FirewallManagerTest, ACancelWithoutABillingItemCancelsNothing) {
  // Every request would succeed with an empty object, so the refusal can come only from the
  // missing billing item.
  api_.AnswerAll([](const zt::testing::InfraCall&) { return FakeResponse{200, "{}"}; });
  auto cancelled = manager_->CancelFirewall(17, true);
  ASSERT_FALSE(cancelled);
  EXPECT_EQ(cancelled.error().message(), "Failed to find billing item for firewall: 17.");
  // The single call is the lookup; no cancellation may follow it.
  EXPECT_EQ(api_.Calls().size(), 1u);
}

}  // namespace
}  // namespace zt::infra_plugin::managers
