/*
 * Runs DetectOsLocale over tables of variables, handing it a map-backed lookup in place of the
 * process's environment.
 */
#include "platform/system.h"

#include <gtest/gtest.h>

#include <map>

namespace zt::platform {
namespace {

TEST(DetectOsLocale, TakesFirstSetVariableWithoutEncoding) {
  struct Case {
    std::map<std::string, std::string> env;
    std::string expected;
  };
  // An empty LC_ALL is passed over, but "POSIX" counts as set: it yields "" and LANG's fr_FR is
  // not reached.
  const Case cases[] = {
      {{{"LC_ALL", "de_DE.UTF-8"}, {"LANG", "fr_FR"}}, "de_DE"},
      {{{"LC_ALL", ""}, {"LC_MESSAGES", "ja_JP@x"}, {"LANG", "fr_FR"}}, "ja_JP"},
      {{{"LANG", "pt_BR.ISO-8859-1"}}, "pt_BR"},
      {{{"LANG", "C.UTF-8"}}, ""},
      {{{"LC_ALL", "POSIX"}, {"LANG", "fr_FR"}}, ""},
      {{}, ""},
  };
  for (const auto& c : cases) {
    auto lookup = [&](std::string_view name) -> std::optional<std::string> {
      auto it = c.env.find(std::string(name));
      // Keeps an absent variable distinct from one set to "".
      if (it == c.env.end()) return std::nullopt;
      return it->second;
    };
    EXPECT_EQ(DetectOsLocale(lookup), c.expected);
  }
}

}  // namespace
}  // namespace zt::platform
