// "zt sk image delete" through the built zt, with the usage errors of the image commands.
#include <gtest/gtest.h>

#include "infra_plugin/commands/image/image_fixture.h"

namespace zt::testing {
namespace {

// Deletes images whose replies differ by ID and checks the exit code and text of each outcome,
// then runs a few malformed command lines. The replies for 11, 12 and 13 are registered before the
// loop, since each row picks its reply by the ID in its arguments. An image that is already gone
// counts as a reported result with exit code 0, while another API error gives 2 and a usage error
// 1.
TEST_F(ImageTest, DeleteAndItsFailures) {
  std::string base = std::string(kGroup) + "/";
  api_.Rest("DELETE", base + "11.json", {200, "{}"});
  // The not-found case: the API's own wording is replaced by the command's sentence about ID 12.
  api_.Rest(
      "DELETE", base + "12.json",
      {404,
       R"({"error":"Unable to find object with id of '12'.","code":"Skarneth_Exception_ObjectNotFound"})"});
  // A refusal with another code must not be taken for "not found", so this one ends as a failure.
  api_.Rest("DELETE", base + "13.json",
            {403, R"({"error":"no","code":"Skarneth_Exception_Public"})"});
  struct Case {
    std::vector<std::string> args;
    int code;
    std::string text;
  } cases[] = {
      {{"delete", "11"}, 0, "OK\nImage 11 was deleted.\n"},
      {{"delete", "12"}, 0, "Unable to find image with ID 12.\n"},
      {{"delete", "13"}, 2, "Failed to delete image: 13.\n"},
      {{"delete", "1", "2"}, 1, "Incorrect Usage: This command requires one argument."},
      {{"detail", "abc"}, 1, "Incorrect Usage: The image ID has to be a positive integer."},
      {{"edit"}, 1, "Incorrect Usage: This command requires one argument."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    std::vector<std::string> args = {"sk", "image"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    auto result = zt_.Run(args);
    EXPECT_EQ(result.exit_code, c.code);
    // Rows do not say which stream their text belongs to, so both are searched as one string.
    std::string both = result.out + result.err;
    EXPECT_NE(both.find(c.text), std::string::npos) << both;
  }
}

}  // namespace
}  // namespace zt::testing
