// "sk firewall edit" run in-process from its definition: the rules file written for the
// fake editor, what is submitted of what it left, and the stops before submitting.
#include <gtest/gtest.h>

#include <filesystem>

#include "infra_plugin/commands/firewall/firewall_fixture.h"
#include "platform/files.h"

namespace zt::testing {
namespace {

// Drives the edit command through a fake editor chosen by FAKE_NANO. Rules are read from the API
// and written as text blocks between separator lines. The editor runs on that file, and what it
// leaves is shown, confirmed, parsed and submitted. The tests share the fixture's canned replies
// and recorded calls.
constexpr const char* kSeparator = "=========================================\n";
// The block offered when a firewall has no rules, in the exact field order of the file.
constexpr const char* kDefaultBlock =
    "action: permit\nprotocol: tcp\nsource_ip_address: any\nsource_ip_subnet_mask: "
    "255.255.255.255\ndestination_ip_address: any\ndestination_ip_subnet_mask: "
    "255.255.255.255\ndestination_port_range_start: 1\ndestination_port_range_end: 1\nversion: 4\n";

TEST_F(FirewallActionsTest, EditWritesAFreshPrivateFileAndSubmitsWhatTheEditorLeft) {
  replies_["GET Skarneth_Network_Vlan_Firewall/12/getRules.json"] = {
      200, R"([{"orderValue":1,"action":"deny","protocol":"udp","sourceIpAddress":"10.0.0.1",)"
           R"("destinationIpAddress":"2001:db8::1","destinationPortRangeStart":80,)"
           R"("destinationPortRangeEnd":443,"version":6,"notes":"old"}])"};
  // A VLAN firewall's rules are submitted against an access control list, so its id, 21, has to be
  // read from this reply first.
  replies_["GET Skarneth_Network_Vlan_Firewall/12.json"] = {
      200, R"({"networkVlan":{"firewallInterfaces":[{"name":"outside",)"
           R"("firewallContextAccessControlLists":[{"direction":"in","id":21}]}]}})"};
  replies_["POST Skarneth_Network_Firewall_Update_Request.json"] = {200, R"({"id":5})"};
  ScopedEnv keep("FAKE_NANO", "keep");
  Outcome outcome = Run({"edit", "vlan:12"}, "y\n");
  EXPECT_EQ(outcome.exit_code, 0) << outcome.message;
  auto [path, written] = Edited();
  EXPECT_EQ(std::filesystem::path(path).parent_path(), std::filesystem::path(dir_.path()));
  // Only the owner may read and write the file. A mode that cannot be read becomes 0 and fails the
  // check.
  EXPECT_EQ(platform::FileMode(path).value_or(0) & 0777, 0600u);
  std::string block =
      "action: deny\nprotocol: udp\nsource_ip_address: 10.0.0.1\nsource_ip_subnet_mask: "
      "255.255.255.255\ndestination_ip_address: 2001:db8::1\ndestination_ip_subnet_mask: "
      "255.255.255.255\ndestination_port_range_start: 80\ndestination_port_range_end: 443\n"
      "version: 6\n";
  // A separator stands before the first block and after the last one.
  EXPECT_EQ(written, kSeparator + block + kSeparator);
  EXPECT_NE(outcome.out.find(written), std::string::npos) << outcome.out;
  EXPECT_TRUE(outcome.out.ends_with("OK\nFirewall 12 was updated.\n")) << outcome.out;
  ASSERT_FALSE(calls_.empty());
  EXPECT_EQ(
      calls_.back(),
      R"(POST Skarneth_Network_Firewall_Update_Request.json {"parameters":[{"firewallContextAccessControlListId":21,)"
      R"("rules":[{"action":"deny","destinationIpAddress":"2001:db8::1","destinationIpSubnetMask":"255.255.255.255",)"
      R"("destinationPortRangeEnd":443,"destinationPortRangeStart":80,"orderValue":1,"protocol":"udp",)"
      R"("sourceIpAddress":"10.0.0.1","sourceIpSubnetMask":"255.255.255.255","version":6}]}]})");
  // Every edit gets a file of its own; the old one stays.
  Run({"edit", "vlan:12"}, "n\n");
  std::string log = dir_.Read("nano.log");
  // The last match is the path logged by the second edit.
  std::size_t second = log.rfind(dir_.path() + "/zt-firewall-rules-");
  // A last match at offset 0 would mean the log names just one file.
  ASSERT_NE(second, 0u);
  EXPECT_NE(log.substr(second, log.find('\n', second) - second), path);
  EXPECT_TRUE(std::filesystem::exists(path));
}

// For a component firewall the number in the identifier, 12, goes straight into the request, with
// no lookup of an access control list. The untouched default block is submitted as one rule with
// orderValue 1.
TEST_F(FirewallActionsTest, EditOfAFirewallWithoutRulesOffersTheDefaultBlock) {
  replies_["GET Skarneth_Network_Component_Firewall/12/getRules.json"] = {200, "[]"};
  replies_["POST Skarneth_Network_Firewall_Update_Request.json"] = {200, R"({"id":5})"};
  ScopedEnv keep("FAKE_NANO", "keep");
  Outcome outcome = Run({"edit", "vs:12"}, "y\n");
  EXPECT_EQ(outcome.exit_code, 0) << outcome.message;
  EXPECT_EQ(Edited().second, std::string(kSeparator) + kDefaultBlock + kSeparator);
  EXPECT_EQ(
      calls_.back(),
      R"(POST Skarneth_Network_Firewall_Update_Request.json {"parameters":[{"networkComponentFirewallId":12,)"
      R"("rules":[{"action":"permit","destinationIpAddress":"any","destinationIpSubnetMask":"255.255.255.255",)"
      R"("destinationPortRangeEnd":1,"destinationPortRangeStart":1,"orderValue":1,"protocol":"tcp",)"
      R"("sourceIpAddress":"any","sourceIpSubnetMask":"255.255.255.255","version":4}]}]})");
}

// Covers a file that is gone after editing, a line without a colon, a version that is not a
// number, and a declined question. The first three end with exit code 2, while declining is a
// normal end with code 0.
TEST_F(FirewallActionsTest, EditStopsBeforeSubmittingWhenTheFileIsGoneOrWrong) {
  replies_["GET Skarneth_Network_Component_Firewall/12/getRules.json"] = {200, "[]"};
  struct Case {
    std::string editor;
    std::string answers;
    int exit_code;
    std::string message_start;
  } cases[] = {
      {"remove", "y\n", 2, "Failed to open editor for component rules:  12.\nopen "},
      {"write:action permit\n", "y\n", 2,
       "Failed to parse component rule file.\nThe rules file line \"action permit\" has no colon."},
      {"write:version: four\n", "y\n", 2,
       "Failed to parse component rule file.\nFailed to parse version. \n"},
      {"keep", "n\n", 0, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.editor);
    // Cleared for each case so that the count below covers one run only.
    calls_.clear();
    ScopedEnv editor("FAKE_NANO", c.editor);
    // The server kind reads its rules from the same component service as vs.
    Outcome outcome = Run({"edit", "server:12"}, c.answers);
    EXPECT_EQ(outcome.exit_code, c.exit_code);
    EXPECT_TRUE(outcome.message.starts_with(c.message_start)) << outcome.message;
    // One call means that the rules were fetched and no update was posted.
    EXPECT_EQ(calls_.size(), 1u) << "only the rules were read";
  }
}

// A missing editor is not an error: the command goes on with the rules as it wrote them and still
// asks before submitting.
TEST_F(FirewallActionsTest, WithoutAnEditorTheRulesAreShownUneditedAndAskedAbout) {
  replies_["GET Skarneth_Network_Component_Firewall/12/getRules.json"] = {200, "[]"};
  // Narrowing PATH to the test's own directory leaves no editor to be found.
  ScopedEnv no_editor("PATH", dir_.path());
  Outcome outcome = Run({"edit", "vs:12"}, "n\n");
  EXPECT_EQ(outcome.exit_code, 0) << outcome.message;
  EXPECT_EQ(outcome.out, std::string(kSeparator) + kDefaultBlock + kSeparator +
                             "\nWould you like to submit the rules. Continue?> n\nAborted.\n");
}

}  // namespace
}  // namespace zt::testing
