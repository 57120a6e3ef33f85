#include "toolkit/version.h"

#include <gtest/gtest.h>

namespace zt::toolkit {
namespace {

TEST(ParseSemanticVersion, ReadsCorePreReleaseAndBuild) {
  Result<SemanticVersion> v = ParseSemanticVersion("1.20.3-rc.1+build.005");
  ASSERT_TRUE(v);
  EXPECT_EQ(v->major, 1u);
  EXPECT_EQ(v->minor, 20u);
  EXPECT_EQ(v->patch, 3u);
  EXPECT_EQ(v->pre_release, (std::vector<std::string>{"rc", "1"}));
  EXPECT_EQ(v->build, (std::vector<std::string>{"build", "005"}));
  EXPECT_EQ(v->String(), "1.20.3-rc.1+build.005");
}

TEST(ParseSemanticVersion, RefusesWhatTheStandardRefuses) {
  for (const char* bad :
       {"", "v1.0.0", "1.0", "1.2.3.4", "01.0.0", "1.00.0", "1.0.0-", "1.0.0-01", "1.0.0-a..b",
        "1.0.0+", "1.0.0+a_b", " 1.0.0", "1.0.0 ", "1.0.x", "-1.0.0", "18446744073709551616.0.0"}) {
    EXPECT_FALSE(ParseSemanticVersion(bad)) << bad;
  }
  EXPECT_EQ(ParseSemanticVersion("v1.0.0").error().message(),
            "invalid semantic version \"v1.0.0\"");
  EXPECT_TRUE(ParseSemanticVersion("1.0.0-0A.is.legal"));
  EXPECT_TRUE(ParseSemanticVersion("1.0.0+0001"));
}

TEST(ComparePrecedence, OrdersAsTheStandardExample) {
  const char* ordered[] = {"1.0.0-alpha", "1.0.0-alpha.1", "1.0.0-alpha.beta",
                           "1.0.0-beta",  "1.0.0-beta.2",  "1.0.0-beta.11",
                           "1.0.0-rc.1",  "1.0.0",         "1.0.1",
                           "1.1.0",       "2.0.0",         "10.0.0"};
  for (std::size_t i = 0; i + 1 < std::size(ordered); ++i) {
    SemanticVersion low = *ParseSemanticVersion(ordered[i]);
    SemanticVersion high = *ParseSemanticVersion(ordered[i + 1]);
    EXPECT_EQ(ComparePrecedence(low, high), -1) << ordered[i] << " < " << ordered[i + 1];
    EXPECT_EQ(ComparePrecedence(high, low), 1) << ordered[i + 1] << " > " << ordered[i];
  }
}

TEST(NormalizeVersion, PadsTrimsAndKeepsThreeParts) {
  struct Case {
    const char* text;
    const char* want;
  } cases[] = {
      {"1", "1.0.0"},       {"1.2", "1.2.0"},           {"", "0.0.0"},
      {"  ", "0.0.0"},      {" 1.10.0 ", "1.10.0"},     {"1.2.3.4", "1.2.3.4"},
      {"\t1.2\n", "1.2.0"}, {"1.2-beta", "1.2-beta.0"}, {"v1", "v1.0.0"},
  };
  for (const Case& c : cases) EXPECT_EQ(NormalizeVersion(c.text), c.want) << c.text;
}

TEST(CompareVersion, NormalisesBothAndFoldsParseFailures) {
  struct Case {
    const char* first;
    const char* second;
    int want;
  } cases[] = {
      {"1.2", "1.2.0", 0},
      {" 1.10.0", "1.9.9", 1},
      {"", "0.0.0", 0},
      {"1.0.0-beta", "1.0.0", -1},
      {"1.0.0+build.5", "1.0.0", 0},
      {"v1.0.0", "2.0.0", -1},
      {"2.0.0", "v1.0.0", 1},
      {"not a version", "neither", -1},
      {"1.2.3.4", "1.2.3", -1},
      {"0.6.4", "0.6.10", -1},
      {"1", "0.9.9", 1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CompareVersion(c.first, c.second), c.want) << c.first << " vs " << c.second;
  }
}

TEST(IsMinCLIVersion, ComparesTheNormalisedMinimumWithTheCLIVersion) {
  struct Case {
    const char* minimum;
    bool want;
  } cases[] = {
      {"0.6.4", true},      {"0.6.5", false}, {"", true},       {"0.6.3", true},
      {"0.7", false},       {"0.5", true},    {"1", false},     {" 0.6.4 ", true},
      {"0.6.4-beta", true}, {"0.0.0", true},  {"v9.9.9", true}, {"0.6.4+build", true},
  };
  for (const Case& c : cases) EXPECT_EQ(IsMinCLIVersion(c.minimum), c.want) << c.minimum;
  EXPECT_TRUE(IsMinCLIVersion("2.1", "2.1.0"));
  EXPECT_FALSE(IsMinCLIVersion("2.1.1", "2.1.0"));
}

}  // namespace
}  // namespace zt::toolkit
