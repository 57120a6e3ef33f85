// "zt sk cdn origin-add" through the built zt, with the origin-list and origin-remove of
// the mappings it adds.
#include <gtest/gtest.h>

#include "infra_plugin/commands/cdn/cdn_fixture.h"

namespace zt::testing {
namespace {

// Adds origins with and without flags, lists them from canned replies, then removes one after a
// confirmation. The fake API keeps no origins between the commands, so the listed rows come from
// the reply and not from the mappings added before. The "%d" and "77%" in the arguments and
// replies must come through unchanged in requests and output, which shows they are not used as
// format strings.
TEST_F(SkCdnTest, OriginsAreAddedListedAndRemoved) {
  Reply(std::string("POST ") + kAccount + "/5/createOriginPullMapping", {{200, "true"}});
  struct Case {
    std::vector<std::string> flags;
    std::string mapping;
  } cases[] = {
      {{}, R"({"isSecureContent":false,"mediaType":"http","originUrl":"http://o.example.com/%d"})"},
      {{"-t", "wm", "--cname", "cdn.example.com"},
       R"({"cname":"cdn.example.com","isSecureContent":false,"mediaType":"wm","originUrl":"http://o.example.com/%d"})"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.mapping);
    api_.ClearCalls();
    std::vector<std::string> args = {"origin-add", "5", "http://o.example.com/%d"};
    args.insert(args.end(), c.flags.begin(), c.flags.end());
    auto result = zt_.Run(Args(args));
    EXPECT_EQ(result.exit_code, 0) << result.err;
    EXPECT_EQ(result.out, "OK\nOrigin http://o.example.com/%d is added to CDN account 5.\n");
    EXPECT_EQ(Wire(), std::vector<std::string>{std::string("POST ") + kAccount +
                                               "/5/createOriginPullMapping.json {\"parameters\":[" +
                                               c.mapping + "]}"});
  }

  // The first listing takes the row and the second takes the empty list.
  Reply(std::string("GET ") + kAccount + "/5/getOriginPullMappingInformation",
        {{200, R"([{"id":"77%","mediaType":"HTTP","originUrl":"http://o.example.com"}])"},
         {200, "[]"}});
  auto listed = zt_.Run(Args({"origin-list", "5"}));
  EXPECT_EQ(listed.out,
            "ID    Media Type   CName   Origin URL   \n"
            "77%   HTTP         -       http://o.example.com   \n");
  auto none = zt_.Run(Args({"origin-list", "5"}));
  EXPECT_EQ(none.out, "No origins are found on CDN account 5.\n");

  // Drops the listing calls so that the comparison below sees the removal alone.
  api_.ClearCalls();
  Reply(std::string("POST ") + kAccount + "/5/deleteOriginPullRule", {{200, "true"}});
  auto asked = zt_.Run(Args({"origin-remove", "5", "77%"}), "y\n");
  EXPECT_EQ(asked.exit_code, 0) << asked.err;
  // The question is printed before the result, so the comparison starts at "OK". Without an "OK"
  // in the output, substr throws and the test fails.
  EXPECT_EQ(asked.out.substr(asked.out.find("OK")),
            "OK\nOrigin 77% is removed from CDN account 5.\n");
  EXPECT_NE(asked.out.find("This will remove origin 77% from CDN account: 5. Continue?"),
            std::string::npos);
  EXPECT_EQ(Wire(),
            std::vector<std::string>{std::string("POST ") + kAccount +
                                     R"(/5/deleteOriginPullRule.json {"parameters":["77%"]})"});
}

}  // namespace
}  // namespace zt::testing
