/*
 * Runs service-id-create with a name full of format and placeholder characters and checks that it
 * reaches the output and the POST body unchanged.
 */
#include <gtest/gtest.h>

#include <string>

#include "commands/iam/service_id_fixture.h"

namespace zt::commands::iam::testing {
namespace {

TEST_F(ServiceIDCommandsTest, CreatesBoundToTheAccount) {
  platform_.RouteForHost(Host("iam"), "POST", "/serviceids",
                         FakeResponse{201, ServiceIDJson("s-9", "new 100% {{x}}")});
  runner_.AllowPlaceholderText();  // the name given is echoed as it is
  auto result = Zt({"service-id-create", "new 100% {{x}}", "-d", ""});
  EXPECT_EQ(result.exit_code, 0) << result.err;
  // Compares only up to the blank first row of the details table.
  EXPECT_EQ(result.out.substr(0, result.out.find("                 \n")),
            "Creating service ID new 100% {{x}} bound to current account as user@example.com...\n"
            "OK\nService ID new 100% {{x}} is created successfully\n");
  auto posts = Requests("POST");
  ASSERT_EQ(posts.size(), 1u);
  // The empty -d given above leaves no description field in the body.
  EXPECT_EQ(posts[0].body, R"({"boundTo":")" + kBoundTo + R"(","name":"new 100% {{x}}"})");
}

}  // namespace
}  // namespace zt::commands::iam::testing
