// "zt sk image" against the fake infrastructure API: the listing of public then private
// images, the detail table with its children's totals, the edit's entries and the delete.
#include <gtest/gtest.h>

#include "support/infra_end_to_end.h"

namespace zt::testing {
namespace {

// Drives the image commands against canned replies and compares the tables, messages, exit codes
// and requests. Each test registers a reply per verb and path on api_, runs the command through
// zt_, and then reads from platform_ what was asked. Registered replies outlast ClearRequests,
// which empties only the record, so a second command in the same test can count its requests from
// zero. Where a test expects no request at all, it checks that record for emptiness.
constexpr const char* kGroup = "Skarneth_Virtual_Guest_Block_Device_Template_Group";
// Both paths are in the form Rest takes, without the /rest/v3.1/ prefix. The tests add that prefix
// themselves when they ask RequestsTo.
const std::string kPublic = std::string(kGroup) + "/getPublicImages.json";
const std::string kPrivate = "Skarneth_Account/getPrivateBlockDeviceTemplateGroups.json";

class ImageTest : public InfraEndToEnd {};

TEST_F(ImageTest, ListShowsPublicRowsThenPrivateOnesAndSendsTheNameToBoth) {
  // The second entry has an image type without a name and lacks the other fields, so its cells
  // print "-". The private image below has no imageType at all, and its type cell stays blank. An
  // account id of 0 is a value and prints as 0.
  api_.Rest("GET", kPublic, {200, R"([{"id":2,"name":"pub","imageType":{"name":"System"},"accountId":0},{"imageType":{}}])"});
  api_.Rest("GET", kPrivate, {200, R"([{"id":1,"name":"mine","accountId":77}])"});
  auto result = zt_.Run({"sk", "image", "list", "--name", "pub"});
  ASSERT_EQ(result.exit_code, 0) << result.err;
  // The whole output is compared, including the three spaces after the last cell of each row.
  EXPECT_EQ(result.out,
            "id   name   type     visibility   account   \n"
            "2    pub    System   Public       0   \n"
            "-    -      -        Public       -   \n"
            "1    mine            Private      77   \n");
  auto pub = platform_.RequestsTo("GET", "/rest/v3.1/" + kPublic);
  auto own = platform_.RequestsTo("GET", "/rest/v3.1/" + kPrivate);
  ASSERT_EQ(pub.size(), 1u);
  ASSERT_EQ(own.size(), 1u);
  // The public list filters on the name directly. The private one is read through the account, so
  // its filter is nested under the name of the account's property.
  EXPECT_EQ(pub[0].Query("objectFilter"), R"({"name":{"operation":"pub"}})");
  EXPECT_EQ(own[0].Query("objectFilter"),
            R"({"privateBlockDeviceTemplateGroups":{"name":{"operation":"pub"}}})");
  EXPECT_EQ(own[0].Query("objectMask"), "mask[id, name, imageType, accountId]");

  // Without a name no filter; --public alone asks only for the public list.
  platform_.ClearRequests();
  // The public reply registered above still answers here; just the record of requests was emptied.
  ASSERT_EQ(zt_.Run({"sk", "image", "list", "--public"}).exit_code, 0);
  ASSERT_EQ(platform_.Requests().size(), 1u);
  EXPECT_EQ(platform_.Requests()[0].Query("objectFilter"), "");
}

TEST_F(ImageTest, ListRefusesBothAndReportsWhichListFailed) {
  auto both = zt_.Run({"sk", "image", "list", "--public", "--private"});
  EXPECT_EQ(both.exit_code, 1);
  EXPECT_NE(both.err.find("Incorrect Usage: [--public] is not allowed with [--private]."),
            std::string::npos);
  // This must stay ahead of the failing list below, which does send a request.
  EXPECT_TRUE(platform_.Requests().empty());
  api_.Rest("GET", kPublic, {500, R"({"error":"down","code":"Skarneth_Exception_Public"})"});
  auto failed = zt_.Run({"sk", "image", "list"});
  EXPECT_EQ(failed.exit_code, 2);
  EXPECT_NE(failed.err.find("Failed to list public images."), std::string::npos) << failed.err;
  // The private list is not asked for after the public one failed.
  EXPECT_TRUE(platform_.RequestsTo("GET", "/rest/v3.1/" + kPrivate).empty());
}

// The children's sizes add up to about 1073741824 bytes, which is 2 to the power of 30 and prints
// as 1.00G; the image's own 999 alone would print as 0.00G. The name dal09 occurs twice and is
// shown once, the child with a nameless datacenter adds nothing, and the names come out sorted.
TEST_F(ImageTest, DetailAddsTheChildrenTruncatedAndNamesTheirDatacentresOnce) {
  api_.Rest("GET", std::string(kGroup) + "/12.json", {200, R"({
    "id":12,"globalIdentifier":"g-12","name":"base","status":{"name":"Active"},
    "accountId":77,"publicFlag":1,"imageType":{"name":"System"},"flexImageFlag":false,
    "note":"n","createDate":"2017-06-01T16:04:05Z","blockDevicesDiskSpaceTotal":999,
    "children":[{"blockDevicesDiskSpaceTotal":1073741823.9,"datacenter":{"name":"dal09"}},
                {"blockDevicesDiskSpaceTotal":1.9,"datacenter":{"name":"ams01"}},
                {"datacenter":{"name":"dal09"}},{"datacenter":{}}]})"});
  // An image with nothing but its id shows the defaults: no public flag reads as Private, no
  // children give 0.00G, and the datacenter cell is empty rather than "-".
  api_.Rest("GET", std::string(kGroup) + "/13.json", {200, R"({"id":13})"});
  auto result = zt_.Run({"sk", "image", "detail", "12"});
  ASSERT_EQ(result.exit_code, 0) << result.err;
  EXPECT_EQ(result.out,
            "Name                 Value   \n"
            "ID                   12   \n"
            "global_identifier    g-12   \n"
            "name                 base   \n"
            "status               Active   \n"
            "active_transaction   -   \n"
            "account              77   \n"
            "visibility           Public   \n"
            "type                 System   \n"
            "flex                 false   \n"
            "note                 n   \n"
            "created              2017-06-01T16:04:05Z   \n"
            "disk_space           1.00G   \n"
            "datacenter           ams01,dal09   \n");
  auto bare = zt_.Run({"sk", "image", "detail", "13"});
  ASSERT_EQ(bare.exit_code, 0) << bare.err;
  EXPECT_NE(bare.out.find("visibility           Private"), std::string::npos) << bare.out;
  EXPECT_NE(bare.out.find("disk_space           0.00G"), std::string::npos);
  EXPECT_NE(bare.out.find("datacenter              \n"), std::string::npos) << bare.out;
}

// The rename is refused with a 500 and the tag is still set, because each change is a request of
// its own with its own message.
TEST_F(ImageTest, EditReportsEachChangeAndEndsWithZeroAlsoWhenOneFailed) {
  std::string path = std::string(kGroup) + "/12.json";
  // The error text holds a printf mark and a template mark. It has to come out unchanged, which
  // shows that the API's words are not used as a format.
  api_.Rest("PUT", path, {500, R"({"error":"locked %s {{.ID}}","code":"Skarneth_Exception_Public"})"});
  api_.Rest("POST", std::string(kGroup) + "/12/setTags.json", {200, "true"});
  auto result = zt_.Run({"sk", "image", "edit", "12", "--name", "new", "--tag", "staging"});
  EXPECT_EQ(result.exit_code, 0) << result.err;
  EXPECT_NE(result.out.find("FAILED"), std::string::npos) << result.out;
  EXPECT_NE(result.out.find("locked %s {{.ID}}"), std::string::npos) << result.out;
  // The positions prove the order: the failed rename is reported before the tag that went through.
  EXPECT_LT(result.out.find("Failed to update the image 12."),
            result.out.find("OK\nThe tag of the image 12 is updated."));
  auto edit = platform_.RequestsTo("PUT", "/rest/v3.1/" + path);
  ASSERT_EQ(edit.size(), 1u);
  // The tag is not part of this body; it travels in the setTags call checked below.
  EXPECT_EQ(edit[0].body, R"({"parameters":[{"name":"new"}]})");
  auto tags = platform_.RequestsTo("POST", "/rest/v3.1/" + std::string(kGroup) + "/12/setTags.json");
  ASSERT_EQ(tags.size(), 1u);
  EXPECT_EQ(tags[0].body, R"({"parameters":["staging"]})");

  platform_.ClearRequests();
  // Without an option there is nothing to change, so the command prints nothing, sends nothing and
  // still ends with 0.
  auto nothing = zt_.Run({"sk", "image", "edit", "12"});
  EXPECT_EQ(nothing.exit_code, 0);
  EXPECT_EQ(nothing.out, "");
  EXPECT_TRUE(platform_.Requests().empty());
}

// An image that does not exist counts as a finished delete and ends with 0, while a refusal with
// 403 ends with 2. The last three rows are wrong usage and end with 1.
TEST_F(ImageTest, DeleteAndItsFailures) {
  std::string base = std::string(kGroup) + "/";
  api_.Rest("DELETE", base + "11.json", {200, "{}"});
  api_.Rest("DELETE", base + "12.json",
            {404, R"({"error":"Unable to find object with id of '12'.","code":"Skarneth_Exception_ObjectNotFound"})"});
  api_.Rest("DELETE", base + "13.json", {403, R"({"error":"no","code":"Skarneth_Exception_Public"})"});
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
    // The rows do not say which stream carries their text, so both are joined before the search.
    std::string both = result.out + result.err;
    EXPECT_NE(both.find(c.text), std::string::npos) << both;
  }
}

}  // namespace
}  // namespace zt::testing
