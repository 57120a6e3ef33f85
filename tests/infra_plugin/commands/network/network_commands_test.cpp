// "zt sk help <namespace>" of the network namespaces: each one's commands in table order,
// and the usage shapes that differ between them.
#include <gtest/gtest.h>

#include "infra_plugin/commands/network/network_fixture.h"

namespace zt::testing {
namespace {

class SkNetworkHelpTest : public SkNetworkTest {
 protected:
  // The names of the COMMANDS block, without the trailing "help".
  std::vector<std::string> CommandNames(const std::string& word) {
    auto result = Sk({"help", word});
    EXPECT_EQ(result.exit_code, 0) << result.err;
    std::vector<std::string> names;
    std::size_t at = result.out.find("COMMANDS:\n");
    EXPECT_NE(at, std::string::npos) << result.out;
    for (at = result.out.find('\n', at) + 1; at < result.out.size();) {
      std::size_t end = result.out.find('\n', at);
      std::string line = result.out.substr(at, end - at);
      at = end + 1;
      std::size_t start = line.find_first_not_of(' ');
      if (start == std::string::npos) break;
      std::string name = line.substr(start, line.find(' ', start) - start);
      if (name == "help") break;
      names.push_back(name);
    }
    return names;
  }
};

TEST_F(SkNetworkHelpTest, EachNamespaceListsItsCommandsInTableOrder) {
  using Names = std::vector<std::string>;
  EXPECT_EQ(CommandNames("vlan"), (Names{"create", "cancel", "detail", "edit", "list", "options"}));
  EXPECT_EQ(CommandNames("subnet"), (Names{"cancel", "create", "detail", "list", "lookup"}));
  EXPECT_EQ(CommandNames("globalip"), (Names{"create", "assign", "cancel", "list", "unassign"}));
  EXPECT_EQ(
      CommandNames("securitygroup"),
      (Names{"create", "delete", "detail", "edit", "interface-add", "interface-list",
             "interface-remove", "list", "rule-add", "rule-edit", "rule-list", "rule-remove"}));
}

TEST_F(SkNetworkHelpTest, UsageShapesOfTheNamespaces) {
  auto globalip = Sk({"globalip", "create", "-h"});
  EXPECT_NE(globalip.out.find("EXAMPLE:\n    zt sk globalip create --v6\n"), std::string::npos)
      << globalip.out;
  auto subnet = Sk({"subnet", "create", "-h"});
  EXPECT_NE(subnet.out.find("Type    - Valid Quantities (IPv6)"), std::string::npos) << subnet.out;
  EXPECT_NE(subnet.out.find("--v6, --ipv6"), std::string::npos) << subnet.out;
  auto list = Sk({"globalip", "list", "-h"});
  EXPECT_NE(list.out.find("   --v4 "), std::string::npos) << list.out;
  EXPECT_EQ(list.out.find("--ipv4"), std::string::npos) << list.out;
  // The list's usage is its description; -M and -m are two flags.
  auto groups = Sk({"securitygroup", "list", "-h"});
  EXPECT_NE(groups.out.find("USAGE:\n   List security groups\n"), std::string::npos) << groups.out;
  auto rule_add = Sk({"securitygroup", "rule-add", "-h"});
  EXPECT_NE(rule_add.out.find("-M value, --port-max value"), std::string::npos) << rule_add.out;
  EXPECT_NE(rule_add.out.find("-m value, --port-min value"), std::string::npos) << rule_add.out;
  auto interface_add = Sk({"securitygroup", "interface-add", "-h"});
  EXPECT_NE(interface_add.out.find("    The server ID to associate"), std::string::npos)
      << interface_add.out;
}

}  // namespace
}  // namespace zt::testing
