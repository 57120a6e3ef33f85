#include "catalog_plugin/commands/kit/email_address.h"

#include <gtest/gtest.h>

namespace zt::catalog_plugin::commands::kit {
namespace {

TEST(EmailAddressTest, TheWholeTextMustMatchThePattern) {
  struct Case {
    const char* text;
    bool valid;
  } cases[] = {
      {"ops@zantrel.example", true},
      {"a.b+c@zt.example.", true},
      {"!#$%&'*+-/=?^_`{|}~@zt.example", true},
      // The pattern's quoted form repeats quote-and-character pairs, so only this shape of
      // quoted local part passes; the pattern decides, as it always has.
      {"\"q\"@zt.example", true},
      {"\"quoted local\"@zt.example", false},
      {"ünï@zantrel.example", true},
      {"ops@zantrel", false},
      {"ops.zantrel.example", false},
      {"ops@zantrel.example..", false},
      {".ops@zantrel.example", false},
      {"ops@-zantrel.example", false},
      {"ops@zantrel.example1", false},
      {" ops@zantrel.example", false},
      {"ops@zantrel.example\n", false},
  };
  for (const auto& c : cases) EXPECT_EQ(IsEmailAddress(c.text), c.valid) << c.text;
}

}  // namespace
}  // namespace zt::catalog_plugin::commands::kit
