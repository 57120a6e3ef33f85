/*
 * Checks what a flag makes of its own declaration, without running an application: the declared
 * text is split into names, names are matched by letter case, and names, usage and default value
 * together form the help line.
 */
#include "cmdline/flag.h"

#include <gtest/gtest.h>

namespace zt::cmdline {
namespace {

TEST(FlagTest, SplitsNamesAtCommasInAnyOrderAndSpacing) {
  struct Case {
    std::string declared;
    std::vector<std::string> names;
    std::string first;
  };
  // Declared order is kept and spaces around a name are dropped, so " D ,  domain " gives D and
  // then domain.
  const Case cases[] = {
      {"f, force", {"f", "force"}, "f"},       {"force,f", {"force", "f"}, "force"},
      {"v4,ipv4", {"v4", "ipv4"}, "v4"},       {"sortby", {"sortby"}, "sortby"},
      {" D ,  domain ", {"D", "domain"}, "D"},
  };
  for (const auto& c : cases) {
    Flag flag = StringFlag(c.declared, "");
    EXPECT_EQ(flag.Names(), c.names) << c.declared;
    EXPECT_EQ(flag.FirstName(), c.first) << c.declared;
  }
}

TEST(FlagTest, NamesAreCaseSensitive) {
  Flag flag = StringFlag("D,domain", "");
  EXPECT_TRUE(flag.HasName("D"));
  EXPECT_FALSE(flag.HasName("d"));
  EXPECT_FALSE(flag.HasName("Domain"));
}

// One-letter names get one dash and longer ones two, so v4 becomes --v4. A backquoted word
// replaces "value" as the placeholder and loses its quotes. Number flags without a value show a
// default of 0, string defaults are quoted, and a boolean shows no placeholder.
TEST(FlagTest, HelpLineShowsDashesPlaceholderAndDefaults) {
  struct Case {
    Flag flag;
    std::string line;
  };
  Flag with_default = StringFlag("output", "Output format");
  with_default.value = "table";
  Flag int_default = IntFlag("limit", "Maximum");
  int_default.value = "50";
  const Case cases[] = {
      {BoolFlag("f, force", "Force operation without confirmation"),
       "-f, --force\tForce operation without confirmation"},
      {StringFlag("a,api-endpoint", "API endpoint"),
       "-a value, --api-endpoint value\tAPI endpoint"},
      {StringFlag("v4,ipv4", "Address"), "--v4 value, --ipv4 value\tAddress"},
      {StringFlag("file", "Read from `FILE` here"), "--file FILE\tRead from FILE here"},
      {IntFlag("n, count", "  How many  "), "-n value, --count value\tHow many (default: 0)"},
      {FloatFlag("price", ""), "--price value\t(default: 0)"},
      {int_default, "--limit value\tMaximum (default: 50)"},
      {with_default, "--output value\tOutput format (default: \"table\")"},
      {StringListFlag("tag", "Tags"), "--tag value\tTags"},
      {IntListFlag("port", "Ports"), "--port value\tPorts"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.flag.HelpLine(), c.line) << c.flag.name;
}

}  // namespace
}  // namespace zt::cmdline
