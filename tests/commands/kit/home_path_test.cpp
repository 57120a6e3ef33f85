/*
 * Checks how a leading tilde in a path is replaced by a home directory taken from environment
 * variables. The variables come from a map through a lookup function, so results do not depend on
 * the machine running the test.
 */
#include "commands/kit/home_path.h"

#include <gtest/gtest.h>

#include <map>

namespace zt::commands::kit {
namespace {

// The lambda owns the map, so the lookup stays valid after this function returns. The transparent
// comparator lets find take a string_view directly.
platform::EnvLookup Env(std::map<std::string, std::string, std::less<>> values) {
  return [values = std::move(values)](std::string_view name) -> std::optional<std::string> {
    auto found = values.find(name);
    if (found == values.end()) return std::nullopt;
    return found->second;
  };
}

TEST(ExpandHomeDir, ReplacesALeadingTildeByTheFirstHomeKnown) {
  // Without HOME, HOMEDRIVE and HOMEPATH are joined: "/c" and "/users/u" give "/c/users/u", and
  // "a/.." then cancels out. HOMEDRIVE alone is not enough, so USERPROFILE is used. An empty HOME
  // counts as unset.
  struct Case {
    const char* path;
    std::map<std::string, std::string, std::less<>> env;
    const char* want;  // nullptr: an error
    const char* error;
  } cases[] = {
      {"~/p.json", {{"HOME", "/home/u"}}, "/home/u/p.json", ""},
      {"~", {{"HOME", "/home/u"}}, "/home/u", ""},
      {"~\\p.json", {{"HOME", "/home/u"}}, "/home/u/\\p.json", ""},
      {"~/a/../p.json", {{"HOMEDRIVE", "/c"}, {"HOMEPATH", "/users/u"}}, "/c/users/u/p.json", ""},
      {"~/p.json", {{"HOMEDRIVE", "/c"}, {"USERPROFILE", "/profile"}}, "/profile/p.json", ""},
      {"p.json", {}, "p.json", ""},
      {"/abs/~/p.json", {}, "/abs/~/p.json", ""},
      {"~other/p.json", {{"HOME", "/home/u"}}, nullptr, "cannot expand user-specific home dir"},
      {"~/p.json", {{"HOME", ""}}, nullptr, "HOMEDRIVE, HOMEPATH, and USERPROFILE are blank"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    auto expanded = ExpandHomeDir(c.path, Env(c.env));
    if (c.want == nullptr) {
      ASSERT_FALSE(expanded.has_value());
      EXPECT_EQ(expanded.error().message(), c.error);
    } else {
      ASSERT_TRUE(expanded.has_value()) << expanded.error().message();
      EXPECT_EQ(*expanded, c.want);
    }
  }
}

}  // namespace
}  // namespace zt::commands::kit
