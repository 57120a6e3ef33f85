// "zt sk image list" through the built zt: the public images, then the private ones, and
// which list a failure names.
#include <gtest/gtest.h>

#include "infra_plugin/commands/image/image_fixture.h"

namespace zt::testing {
namespace {

// Lists images from two separate API calls, public first, and checks how the rows are merged, what
// each call is sent and what happens when one of them fails. The replies carry no visibility of
// their own, so that column follows from the list a row came from. A failure of the public call
// ends the command before the private one is made.
TEST_F(ImageTest, ListShowsPublicRowsThenPrivateOnesAndSendsTheNameToBoth) {
  // The second record has no ID, name or account and an empty type, to show that each of these
  // becomes "-". An accountId of 0 is a real value and is printed as 0.
  api_.Rest(
      "GET", kPublic,
      {200,
       R"([{"id":2,"name":"pub","imageType":{"name":"System"},"accountId":0},{"imageType":{}}])"});
  api_.Rest("GET", kPrivate, {200, R"([{"id":1,"name":"mine","accountId":77}])"});
  auto result = zt_.Run({"sk", "image", "list", "--name", "pub"});
  ASSERT_EQ(result.exit_code, 0) << result.err;
  // ID 2 stands above ID 1, so the rows are not sorted across the two lists. The private image has
  // no imageType at all and gets a blank cell, unlike the empty one above.
  EXPECT_EQ(result.out,
            "id   name   type     visibility   account   \n"
            "2    pub    System   Public       0   \n"
            "-    -      -        Public       -   \n"
            "1    mine            Private      77   \n");
  auto pub = platform_.RequestsTo("GET", "/rest/v3.1/" + kPublic);
  auto own = platform_.RequestsTo("GET", "/rest/v3.1/" + kPrivate);
  ASSERT_EQ(pub.size(), 1u);
  ASSERT_EQ(own.size(), 1u);
  EXPECT_EQ(pub[0].Query("objectFilter"), R"({"name":{"operation":"pub"}})");
  // The private images are a property of the account, so the same name condition has to be nested
  // under that property.
  EXPECT_EQ(own[0].Query("objectFilter"),
            R"({"privateBlockDeviceTemplateGroups":{"name":{"operation":"pub"}}})");
  EXPECT_EQ(own[0].Query("objectMask"), "mask[id, name, imageType, accountId]");

  // Without a name no filter; --public alone asks only for the public list.
  platform_.ClearRequests();
  ASSERT_EQ(zt_.Run({"sk", "image", "list", "--public"}).exit_code, 0);
  // Counts the requests to all paths, so a stray call for the private list would show up here.
  ASSERT_EQ(platform_.Requests().size(), 1u);
  EXPECT_EQ(platform_.Requests()[0].Query("objectFilter"), "");
}

// Three runs in a row: both flags together, no flag, and --private alone.
TEST_F(ImageTest, ListRefusesBothAndReportsWhichListFailed) {
  auto both = zt_.Run({"sk", "image", "list", "--public", "--private"});
  EXPECT_EQ(both.exit_code, 1);
  EXPECT_NE(both.err.find("Incorrect Usage: [--public] is not allowed with [--private]."),
            std::string::npos);
  // The conflict is found before anything is sent, which is why no reply had to be registered yet.
  EXPECT_TRUE(platform_.Requests().empty());
  api_.Rest("GET", kPublic, {500, R"({"error":"down","code":"Skarneth_Exception_Public"})"});
  auto failed = zt_.Run({"sk", "image", "list"});
  EXPECT_EQ(failed.exit_code, 2);
  // The exact text fixes the layout: the command's own sentence, then the API's code, message and
  // HTTP status.
  EXPECT_EQ(failed.err,
            "Failed to list public images.\nSkarneth_Exception_Public: down (HTTP 500)\n");
  // The private list is not asked for after the public one failed.
  EXPECT_TRUE(platform_.RequestsTo("GET", "/rest/v3.1/" + kPrivate).empty());
  // A 404 on a listing is an ordinary failure with exit code 2. The public path still answers 500
  // here, and the error naming the private list shows that --private skips it.
  api_.Rest("GET", kPrivate, {404, R"({"error":"gone","code":"Skarneth_Exception_Private"})"});
  auto own = zt_.Run({"sk", "image", "list", "--private"});
  EXPECT_EQ(own.exit_code, 2);
  EXPECT_EQ(own.err,
            "Failed to list private images.\nSkarneth_Exception_Private: gone (HTTP 404)\n");
}

}  // namespace
}  // namespace zt::testing
