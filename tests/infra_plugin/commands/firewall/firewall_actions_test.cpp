// The five "sk firewall" actions, which no command line reaches, run in-process through the
// bound map against the fake API, "edit" with the fake editor of tests/e2e/fakes/nano.cpp.
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <sstream>

#include "infra_api/session/session.h"
#include "infra_plugin/actions.h"
#include "infra_plugin/metadata/command_table.h"
#include "platform/files.h"
#include "sdk/configuration/core_config/repository.h"
#include "sdk/plugin/plugin_context.h"
#include "sdk/terminal/input.h"
#include "sdk/terminal/ui.h"
#include "support/fake_infra_api.h"
#include "support/fake_platform.h"
#include "support/scoped_env.h"
#include "support/temp_dir.h"
#include "support/zt_runner.h"

namespace zt::infra_plugin {
namespace {

using zt::testing::FakeResponse;
using zt::testing::InfraCall;
using zt::testing::ScopedEnv;

// Each test fills replies_ with canned JSON, then calls Run, which wires the bound actions into a
// small command line application and hands back the exit code, the error message and the terminal
// output. The API callback logs a request in calls_ before it looks up the reply, so a test can
// check both what the user saw and what was sent. The edit tests also steer the fake editor
// through FAKE_NANO and read its log with Edited. Replies have to be set before Run, and both
// calls_ and the editor's log grow over several runs within one test.
constexpr const char* kSeparator = "=========================================\n";
// What edit offers when the firewall has no rules. The tests compare it as text, so the key order
// and the line ends count as much as the values.
constexpr const char* kDefaultBlock =
    "action: permit\nprotocol: tcp\nsource_ip_address: any\nsource_ip_subnet_mask: "
    "255.255.255.255\ndestination_ip_address: any\ndestination_ip_subnet_mask: "
    "255.255.255.255\ndestination_port_range_start: 1\ndestination_port_range_end: 1\nversion: 4\n";

// What one Run gave. Here out holds only what the command wrote through its UI; help and usage
// text of the parser goes to another stream and is dropped.
struct Outcome {
  int exit_code = 0;
  std::string message;  // the exit error's
  std::string out;
};

// The constructor depends on the order of the members: api_ is built from platform_, and the
// environment settings take their paths from dir_, so both sources have to be declared first.
class FirewallActionsTest : public ::testing::Test {
 protected:
  // PATH is replaced, not extended, by the directory of the fake nano, so an editor installed
  // elsewhere on the machine is not found through it. TMPDIR puts the rules files into dir_, where
  // the tests can look for them.
  FirewallActionsTest()
      : api_(platform_),
        temp_(std::make_unique<ScopedEnv>("TMPDIR", dir_.path())),
        editor_path_(std::make_unique<ScopedEnv>(
            "PATH", std::filesystem::path(zt::testing::ZtRunner::FakePath("nano")).parent_path().string())),
        log_(std::make_unique<ScopedEnv>("FAKE_NANO_LOG", dir_.Path("nano.log"))) {
    // The callback reads replies_ at the time of the request, so a test can add replies after the
    // fixture is built. Unanswered requests are logged too.
    api_.AnswerAll([this](const InfraCall& call) {
      // An entry is the method, the path from "Skarneth_" on, then "?" with the object mask and a
      // space with the body where these are present, as in "GET
      // Skarneth_Network_Vlan_Firewall/12.json?mask[id,billingItem.id]".
      calls_.push_back(call.request.method + " " +
                       call.request.path.substr(call.request.path.find("Skarneth_")) +
                       (call.request.Query("objectMask").empty() ? "" : "?" + call.request.Query("objectMask")) +
                       (call.request.body.empty() ? "" : " " + call.request.body));
      std::string path = call.request.path.substr(call.request.path.find("Skarneth_"));
      // The lookup leaves out the mask and the body, so one reply serves every request with the
      // same method and path.
      auto found = replies_.find(call.request.method + " " + path);
      // A request without a prepared reply gets an API error, not an empty success, so a command
      // that needs it does not carry on with blank data.
      if (found == replies_.end()) return FakeResponse{404, R"({"error":"none","code":"Skarneth_Exception"})"};
      return found->second;
    });
  }

  // Runs one command as if typed after "sk firewall"; answers is the text its prompts read. The
  // UI, session and bindings are made anew on each call, while dir_, replies_ and calls_ carry
  // over.
  Outcome Run(std::vector<std::string> words, const std::string& answers = "") {
    // Kept in a member so that the configuration outlives the context, which is built from it and
    // is local to this call.
    config_ = sdk::configuration::core_config::NewCoreConfigFromPath(
        dir_.Path("cf/config.json"), dir_.Path("config.json"), [](const Error&) {});
    auto context = sdk::plugin::NewPluginContext(dir_.Path("plugins/skarneth"), *config_);
    sdk::terminal::StringInput input(answers);
    std::ostringstream out;
    auto ui = sdk::terminal::NewUI(input, out);
    auto session = std::make_shared<infra_api::session::Session>();
    session->Endpoint = api_.http_rest_endpoint();
    session->UserName = "user";
    session->APIKey = "key";
    BindingMap map = GetCommandAcionBindings(*context, *ui, std::make_shared<ManagerSet>(session));
    cmdline::Command group = metadata::FirewallGroupRecord();
    // Looking up with at makes a subcommand that has no binding throw here instead of running
    // without an action.
    for (auto& command : group.subcommands) command.action = map.at(ActionKey(command));
    std::ostringstream help;
    cmdline::App app;
    app.name = "zt sk";
    app.writer = &help;
    app.error_writer = &help;
    // The group is copied into the application, so its actions have to be set before this line.
    app.commands = {group};
    // The leading "sk" stands where the program name goes; the application itself knows just the
    // firewall group.
    words.insert(words.begin(), {"sk", "firewall"});
    Status status = app.Run(words);
    return {cmdline::ExitCode(status), status ? "" : status.error().message(), out.str()};
  }

  // The rules file the editor was given and what it found in it.
  std::pair<std::string, std::string> Edited() const {
    // The log opens with a line holding the path, and the file's text follows. Later edits are
    // appended, so after a second edit the text part would run on into that edit's entry; call
    // this after the first one.
    std::string log = dir_.Read("nano.log");
    std::size_t end = log.find('\n');
    return {log.substr(0, end), log.substr(end + 1)};
  }

  zt::testing::FakePlatform platform_;
  zt::testing::FakeInfraApi api_;
  zt::testing::TempDir dir_;
  // Declared after dir_ and so destroyed before it: the variables stop pointing into the directory
  // before it goes.
  std::unique_ptr<ScopedEnv> temp_, editor_path_, log_;
  std::unique_ptr<sdk::configuration::core_config::ReadWriter> config_;
  // Keyed by method, a space and the path, such as "GET Skarneth_Account/getNetworkVlans.json",
  // without mask or body.
  std::map<std::string, FakeResponse> replies_;
  std::vector<std::string> calls_;
};

// Follows one VLAN rule from the API into the file, through an editor that changes nothing, and
// back to the API. The rule lacks both subnet masks, so the file shows their default, and its
// notes appear neither in the file nor in the request.
TEST_F(FirewallActionsTest, EditWritesAFreshPrivateFileAndSubmitsWhatTheEditorLeft) {
  replies_["GET Skarneth_Network_Vlan_Firewall/12/getRules.json"] = {
      200, R"([{"orderValue":1,"action":"deny","protocol":"udp","sourceIpAddress":"10.0.0.1",)"
           R"("destinationIpAddress":"2001:db8::1","destinationPortRangeStart":80,)"
           R"("destinationPortRangeEnd":443,"version":6,"notes":"old"}])"};
  // A VLAN firewall's update names an access control list, not the firewall: id 21 of the "in"
  // list on the "outside" interface returns below as firewallContextAccessControlListId.
  replies_["GET Skarneth_Network_Vlan_Firewall/12.json"] = {
      200, R"({"networkVlan":{"firewallInterfaces":[{"name":"outside",)"
           R"("firewallContextAccessControlLists":[{"direction":"in","id":21}]}]}})"};
  replies_["POST Skarneth_Network_Firewall_Update_Request.json"] = {200, R"({"id":5})"};
  ScopedEnv keep("FAKE_NANO", "keep");
  Outcome outcome = Run({"edit", "vlan:12"}, "y\n");
  EXPECT_EQ(outcome.exit_code, 0) << outcome.message;
  auto [path, written] = Edited();
  EXPECT_EQ(std::filesystem::path(path).parent_path(), std::filesystem::path(dir_.path()));
  // The mask drops the file type bits. A file whose mode cannot be read counts as 0 and fails the
  // check.
  EXPECT_EQ(platform::FileMode(path).value_or(0) & 0777, 0600u);
  std::string block =
      "action: deny\nprotocol: udp\nsource_ip_address: 10.0.0.1\nsource_ip_subnet_mask: "
      "255.255.255.255\ndestination_ip_address: 2001:db8::1\ndestination_ip_subnet_mask: "
      "255.255.255.255\ndestination_port_range_start: 80\ndestination_port_range_end: 443\n"
      "version: 6\n";
  EXPECT_EQ(written, kSeparator + block + kSeparator);
  EXPECT_NE(outcome.out.find(written), std::string::npos) << outcome.out;
  EXPECT_TRUE(outcome.out.ends_with("OK\nFirewall 12 was updated.\n")) << outcome.out;
  ASSERT_FALSE(calls_.empty());
  // The body is compared as text, with the keys in alphabetical order. The order value 1 comes
  // from the block's position, since the file has no line for it.
  EXPECT_EQ(calls_.back(),
            R"(POST Skarneth_Network_Firewall_Update_Request.json {"parameters":[{"firewallContextAccessControlListId":21,)"
            R"("rules":[{"action":"deny","destinationIpAddress":"2001:db8::1","destinationIpSubnetMask":"255.255.255.255",)"
            R"("destinationPortRangeEnd":443,"destinationPortRangeStart":80,"orderValue":1,"protocol":"udp",)"
            R"("sourceIpAddress":"10.0.0.1","sourceIpSubnetMask":"255.255.255.255","version":6}]}]})");
  // Every edit gets a file of its own; the old one stays.
  Run({"edit", "vlan:12"}, "n\n");
  std::string log = dir_.Read("nano.log");
  // The last path in the log belongs to the second edit. Position 0 would mean that only the first
  // edit's entry is there.
  std::size_t second = log.rfind(dir_.path() + "/zt-firewall-rules-");
  ASSERT_NE(second, 0u);
  EXPECT_NE(log.substr(second, log.find('\n', second) - second), path);
  EXPECT_TRUE(std::filesystem::exists(path));
}

// An empty rule list still gives the editor something to work on, and the unchanged default block
// is submitted as rule 1. Unlike a VLAN firewall, a component firewall is named in the update by
// the number from the identifier, here 12.
TEST_F(FirewallActionsTest, EditOfAFirewallWithoutRulesOffersTheDefaultBlock) {
  replies_["GET Skarneth_Network_Component_Firewall/12/getRules.json"] = {200, "[]"};
  replies_["POST Skarneth_Network_Firewall_Update_Request.json"] = {200, R"({"id":5})"};
  ScopedEnv keep("FAKE_NANO", "keep");
  Outcome outcome = Run({"edit", "vs:12"}, "y\n");
  EXPECT_EQ(outcome.exit_code, 0) << outcome.message;
  EXPECT_EQ(Edited().second, std::string(kSeparator) + kDefaultBlock + kSeparator);
  EXPECT_EQ(calls_.back(),
            R"(POST Skarneth_Network_Firewall_Update_Request.json {"parameters":[{"networkComponentFirewallId":12,)"
            R"("rules":[{"action":"permit","destinationIpAddress":"any","destinationIpSubnetMask":"255.255.255.255",)"
            R"("destinationPortRangeEnd":1,"destinationPortRangeStart":1,"orderValue":1,"protocol":"tcp",)"
            R"("sourceIpAddress":"any","sourceIpSubnetMask":"255.255.255.255","version":4}]}]})");
}

// The failing cases answer "y", so it is the missing or malformed file that stops the update, not
// the user. The last case has a good file and a refusal, which ends with 0.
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
      {"write:version: four\n", "y\n", 2, "Failed to parse component rule file.\nFailed to parse version. \n"},
      {"keep", "n\n", 0, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.editor);
    // The cases share one fixture, so the log is emptied to count the requests of this case alone.
    calls_.clear();
    ScopedEnv editor("FAKE_NANO", c.editor);
    Outcome outcome = Run({"edit", "server:12"}, c.answers);
    EXPECT_EQ(outcome.exit_code, c.exit_code);
    // Only the start is compared, because the text after it, such as the path and the system's
    // reason after "open ", varies.
    EXPECT_TRUE(outcome.message.starts_with(c.message_start)) << outcome.message;
    EXPECT_EQ(calls_.size(), 1u) << "only the rules were read";
  }
}

TEST_F(FirewallActionsTest, WithoutAnEditorTheRulesAreShownUneditedAndAskedAbout) {
  replies_["GET Skarneth_Network_Component_Firewall/12/getRules.json"] = {200, "[]"};
  // Overrides the fixture's PATH with a directory that holds no nano, so looking for the editor
  // fails. The edit goes on with the rules as they were read.
  ScopedEnv no_editor("PATH", dir_.path());
  Outcome outcome = Run({"edit", "vs:12"}, "n\n");
  EXPECT_EQ(outcome.exit_code, 0) << outcome.message;
  EXPECT_EQ(outcome.out, std::string(kSeparator) + kDefaultBlock + kSeparator +
                             "\nWould you like to submit the rules. Continue?> n\nAborted.\n");
}

// The same number 12 leads to different objects by its prefix: "vs" to the component firewall,
// "vlan" to the VLAN firewall. Their billing items, 7 and 8, differ, so the log shows which one
// was cancelled.
TEST_F(FirewallActionsTest, TheIdentifierNamesTheKindAndANakedNumberIsRefused) {
  replies_["GET Skarneth_Network_Component_Firewall/12.json"] = {200, R"({"billingItem":{"id":7}})"};
  replies_["GET Skarneth_Network_Vlan_Firewall/12.json"] = {200, R"({"billingItem":{"id":8}})"};
  replies_["GET Skarneth_Billing_Item/7/cancelService.json"] = {200, "true"};
  replies_["GET Skarneth_Billing_Item/8/cancelService.json"] = {200, "true"};
  Outcome standard = Run({"cancel", "vs:12", "-f"});
  EXPECT_EQ(standard.out, "OK\nFirewall vs:12 is being cancelled!\n") << standard.message;
  Outcome dedicated = Run({"cancel", "vlan:12", "-f"});
  EXPECT_EQ(dedicated.out, "OK\nFirewall vlan:12 is being cancelled!\n") << dedicated.message;
  EXPECT_EQ(calls_, (std::vector<std::string>{
                        "GET Skarneth_Network_Component_Firewall/12.json?mask[id,billingItem.id]",
                        "GET Skarneth_Billing_Item/7/cancelService.json",
                        "GET Skarneth_Network_Vlan_Firewall/12.json?mask[id,billingItem.id]",
                        "GET Skarneth_Billing_Item/8/cancelService.json"}));
  // Without a prefix the kind is unknown, and the command ends with 1, the code of a usage error,
  // where failures elsewhere in these tests give 2.
  Outcome naked = Run({"cancel", "12", "-f"});
  EXPECT_EQ(naked.exit_code, 1);
  EXPECT_EQ(naked.message,
            "Failed to parse firewall ID : 12.\nInvalid ID 12: ID should be of the form xxx:yyy, xxx "
            "is the type of the firewall, yyy is the positive integer ID.");
}

// The ports are joined to the destination address as "any:80-443", while fields missing from the
// reply show as "-".
TEST_F(FirewallActionsTest, DetailShowsEachRuleWithItsDestinationRange) {
  replies_["GET Skarneth_Network_Vlan_Firewall/12/getRules.json"] = {
      200, R"([{"orderValue":1,"action":"permit","protocol":"tcp","destinationIpAddress":"any",)"
           R"("destinationPortRangeStart":80,"destinationPortRangeEnd":443}])"};
  Outcome outcome = Run({"detail", "vlan:12"});
  EXPECT_EQ(outcome.exit_code, 0) << outcome.message;
  EXPECT_EQ(outcome.out,
            "#   action   protocol   src_ip   src_mask   dest         dest_mask   \n"
            "1   permit   tcp        -        -          any:80-443   -   \n");
}

// VLAN 4 comes second in the reply but first in the table. Component 32 is dropped for its status
// "no_edit", whereas 33, which has no status, stays. VLAN 5 has no firewall and gives no row.
TEST_F(FirewallActionsTest, ListShowsDedicatedFirewallsFirstAndSkipsUneditableComponents) {
  replies_["GET Skarneth_Account/getNetworkVlans.json"] = {
      200, R"([{"id":3,"dedicatedFirewallFlag":0,"firewallGuestNetworkComponents":[)"
           R"({"id":31,"status":"ok","guestNetworkComponent":{"guestId":300}},{"id":32,"status":"no_edit"}],)"
           R"("firewallNetworkComponents":[{"id":33}]},)"
           R"({"id":4,"dedicatedFirewallFlag":1,"highAvailabilityFirewallFlag":true,"networkVlanFirewall":{"id":41}},)"
           R"({"id":5}])"};
  Outcome outcome = Run({"list"});
  EXPECT_EQ(outcome.exit_code, 0) << outcome.message;
  EXPECT_EQ(outcome.out,
            "firewall id   type                         features   server/vlan id   \n"
            "vlan:41       VLAN - dedicated             HA         4   \n"
            "vs:31         Virtual Server - standard    -          300   \n"
            "server:33     Hardware Server - standard   -          -   \n");
}

// The price is shown before the question, with the fee "9.5" written as $9.50. The forced run
// needs no answer and orders by the price id 77 from the item list.
TEST_F(FirewallActionsTest, AddShowsTheProductAndOrdersOnlyWhenConfirmed) {
  replies_["GET Skarneth_Virtual_Guest/9.json"] = {200, R"({"primaryNetworkComponent":{"maxSpeed":100}})"};
  replies_["GET Skarneth_Product_Package/0/getItems.json"] = {
      200, R"([{"description":"100Mbps Hardware Firewall","prices":[{"id":77,"recurringFee":"9.5"}]}])"};
  replies_["POST Skarneth_Product_Order/placeOrder.json"] = {200, R"({"orderId":555})"};
  Outcome declined = Run({"add", "9", "--type", "vs"}, "n\n");
  EXPECT_EQ(declined.exit_code, 0) << declined.message;
  EXPECT_TRUE(declined.out.starts_with("Product: 100Mbps Hardware Firewall\nPrice: $9.50 monthly\n"))
      << declined.out;
  EXPECT_TRUE(declined.out.ends_with("Aborted.\n"));
  Outcome ordered = Run({"add", "9", "--type", "vs", "-f"});
  EXPECT_TRUE(ordered.out.ends_with("OK\nOrder 555 was placed to create a firewall.\n")) << ordered.message;
  EXPECT_EQ(calls_.back(),
            R"(POST Skarneth_Product_Order/placeOrder.json {"parameters":[{"complexType":)"
            R"("Skarneth_Container_Product_Order_Network_Protection_Firewall","packageId":0,"prices":[{"id":77}],)"
            R"("quantity":1,"virtualGuests":[{"id":9}]},false]})");
  // Emptied so that the check below covers the server type alone, which fails before it sends a
  // request.
  calls_.clear();
  Outcome server = Run({"add", "9", "--type", "server"});
  EXPECT_EQ(server.exit_code, 2);
  EXPECT_EQ(server.message, "Failed to find package for firewall.");
  EXPECT_TRUE(calls_.empty());
}

}  // namespace
}  // namespace zt::infra_plugin
