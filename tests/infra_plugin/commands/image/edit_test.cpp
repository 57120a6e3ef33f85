// "zt sk image edit" through the built zt: each change reported on its own.
#include <gtest/gtest.h>

#include "infra_plugin/commands/image/image_fixture.h"

namespace zt::testing {
namespace {

// Makes an edit in which the first of two changes fails and checks that the second is still sent
// and reported. The name goes out as a PUT on the image and the tag as a POST to setTags, each
// with its own reply and its own message. A second run without any change must send nothing.
TEST_F(ImageTest, EditReportsEachChangeAndEndsWithZeroAlsoWhenOneFailed) {
  std::string path = std::string(kGroup) + "/12.json";
  // The error text holds "%s" and "{{.ID}}" to show that it is printed literally and never used as
  // a format or template.
  api_.Rest("PUT", path,
            {500, R"({"error":"locked %s {{.ID}}","code":"Skarneth_Exception_Public"})"});
  api_.Rest("POST", std::string(kGroup) + "/12/setTags.json", {200, "true"});
  zt_.AllowPlaceholderText();  // the server's text is echoed as it is
  auto result = zt_.Run({"sk", "image", "edit", "12", "--name", "new", "--tag", "staging"});
  zt_.AllowPlaceholderText(false);
  EXPECT_EQ(result.exit_code, 0) << result.err;
  EXPECT_NE(result.out.find("FAILED"), std::string::npos) << result.out;
  EXPECT_NE(result.out.find("locked %s {{.ID}}"), std::string::npos) << result.out;
  // The name's result must come before the tag's. If the first text is missing, find returns npos,
  // the largest value, and the comparison fails.
  EXPECT_LT(result.out.find("Failed to update the image 12."),
            result.out.find("OK\nThe tag of the image 12 is updated."));
  auto edit = platform_.RequestsTo("PUT", "/rest/v3.1/" + path);
  ASSERT_EQ(edit.size(), 1u);
  // The name travels inside an object, the tag below as a plain string.
  EXPECT_EQ(edit[0].body, R"({"parameters":[{"name":"new"}]})");
  auto tags =
      platform_.RequestsTo("POST", "/rest/v3.1/" + std::string(kGroup) + "/12/setTags.json");
  ASSERT_EQ(tags.size(), 1u);
  EXPECT_EQ(tags[0].body, R"({"parameters":["staging"]})");

  platform_.ClearRequests();
  auto nothing = zt_.Run({"sk", "image", "edit", "12"});
  EXPECT_EQ(nothing.exit_code, 0);
  EXPECT_EQ(nothing.out, "");
  EXPECT_TRUE(platform_.Requests().empty());
}

}  // namespace
}  // namespace zt::testing
