// Reading the rules file back: blocks between separator lines, blanks trimmed, the last
// value of a key kept, the order value counted from 1 over the blocks that hold anything.
#include "infra_plugin/commands/firewall/rule_file.h"

#include <gtest/gtest.h>

namespace zt::infra_plugin::commands::firewall {
namespace {

const std::string kSep(kRuleSeparator);

TEST(RuleFileTest, ReadsEachBlockAsOneRule) {
  auto rules = ParseVlanRulefile(kSep + "  " + kSep +
                                 "action:  deny \ndestination_ip_address: 2001:db8::1\n"
                                 "version: 4\nversion: 6\nother: x\n\n" +
                                 kSep + "\n" + kSep + "unknown: 1\n" + kSep);
  ASSERT_TRUE(rules) << rules.error().message();
  ASSERT_EQ(rules->size(), 3u);
  const auto& first = (*rules)[0];
  EXPECT_EQ(first.OrderValue, 1);
  EXPECT_EQ(first.Action, "deny");
  EXPECT_EQ(first.DestinationIpAddress, "2001:db8::1");
  EXPECT_EQ(first.Version, 6);
  EXPECT_FALSE(first.Protocol);
  // A block of one empty line is not blank: a rule with its order value only.
  EXPECT_EQ((*rules)[1].OrderValue, 2);
  EXPECT_FALSE((*rules)[1].Action);
  EXPECT_EQ((*rules)[2].OrderValue, 3);
  EXPECT_FALSE((*rules)[2].Version);
}

TEST(RuleFileTest, RefusesABadNumberOrALineWithoutAColon) {
  struct Case {
    std::string block;
    std::string error_start;
  } cases[] = {
      {"destination_port_range_start: 8o\n", "Failed to parse destination port range start. \n"},
      {"destination_port_range_end: \n", "Failed to parse destination port range end. \n"},
      {"version: four\n", "Failed to parse version. \n"},
      {"action permit\n", "The rules file line \"action permit\" has no colon."},
  };
  for (const Case& c : cases) {
    auto rules = ParseComponentRulefile(kSep + c.block + kSep);
    ASSERT_FALSE(rules) << c.block;
    EXPECT_TRUE(rules.error().message().starts_with(c.error_start)) << rules.error().message();
  }
  auto none = ParseComponentRulefile("");
  ASSERT_TRUE(none);
  EXPECT_TRUE(none->empty());
}

TEST(RuleFileTest, WritesEveryAbsentFieldWithItsDefault) {
  datatypes::Network_Component_Firewall_Rule rule;
  rule.Action = "deny";
  rule.DestinationPortRangeEnd = 443;
  EXPECT_EQ(GetFormattedComponentRule(rule),
            "action: deny\nprotocol: tcp\nsource_ip_address: any\nsource_ip_subnet_mask: "
            "255.255.255.255\ndestination_ip_address: any\ndestination_ip_subnet_mask: "
            "255.255.255.255\ndestination_port_range_start: 1\ndestination_port_range_end: 443\n"
            "version: 4\n");
}

}  // namespace
}  // namespace zt::infra_plugin::commands::firewall
