#include <gtest/gtest.h>

#include "commands/iam/iam_platform.h"

namespace zt::commands::iam::testing {
namespace {

using api::testing::ServiceIDJson;

constexpr const char* kTwinDetails =
    "Getting service ID twin as user@example.com...\n"
    "OK\n"
    "                 \n"
    "Name          x   \n"
    "Description      \n"
    "CRN           crn:v1:zantrel:public:iam-identity::a/acct-1::serviceid:s-2   \n"
    "Bound To      crn:v1:zantrel:public:iam-identity::a/acct-1::   \n"
    "Version       v-s-2   \n"
    "                 \n"
    "Name          x   \n"
    "Description      \n"
    "CRN           crn:v1:zantrel:public:iam-identity::a/acct-1::serviceid:s-3   \n"
    "Bound To      crn:v1:zantrel:public:iam-identity::a/acct-1::   \n"
    "Version       v-s-3   \n";

constexpr const char* kListing = "Getting all services IDs bound to current account as user@example.com...\n";

constexpr const char* kChoice =
    "Deleting service ID twin as user@example.com..\n"
    "\n"
    "Multiple service IDs found. Please select one:\n"
    "Index   UUID   Name   Description   Created At              Last Updated   \n"
    "1       s-2    twin                 2026-01-02T03:04+0000   2026-01-03T03:04+0000   \n"
    "2       s-3    twin   second        2026-01-02T03:04+0000   2026-01-03T03:04+0000   \n"
    "\n"
    "Enter a number [1..2]:> ";

class ServiceIDCommandsTest : public IAMCommandTest {
 protected:
  ServiceIDCommandsTest() {
    ServeServiceIDs({ServiceIDJson("s-1", "robot", "builds"), ServiceIDJson("s-2", "twin"),
                     ServiceIDJson("s-3", "twin", "second")},
                    2);
    for (const char* uuid : {"s-1", "s-2", "s-3"}) {
      platform_.RouteForHost(Host("iam"), "GET", std::string("/serviceids/") + uuid,
                             FakeResponse{200, ServiceIDJson(uuid, "x")});
      platform_.RouteForHost(Host("iam"), "DELETE", std::string("/serviceids/") + uuid,
                             FakeResponse{204, ""});
      platform_.RouteForHost(Host("iam"), "PUT", std::string("/serviceids/") + uuid,
                             FakeResponse{200, ServiceIDJson(uuid, "renamed")});
    }
  }
};

TEST_F(ServiceIDCommandsTest, ShowsEveryServiceIDOfANameOrTheirUUIDs) {
  auto details = Zt({"service-id", "twin"});
  EXPECT_EQ(details.exit_code, 0) << details.err;
  EXPECT_EQ(details.out, kTwinDetails);
  // The look-up is bound to the account's CRN, escaped in the query.
  EXPECT_EQ(platform_.Requests()[0].Query("boundTo"), kBoundTo);

  for (const char* flag : {"--uuid", "--uuid=true"}) {
    SCOPED_TRACE(flag);
    auto uuids = Zt({"service-id", "twin", flag});
    EXPECT_EQ(uuids.exit_code, 0);
    EXPECT_EQ(uuids.out, "s-2\ns-3\n");
  }
  auto unknown = Zt({"service-id", "Twin"});
  EXPECT_EQ(unknown.exit_code, 1);
  EXPECT_EQ(unknown.out, "Getting service ID Twin as user@example.com...\nFAILED\n"
                         "Cannot find service ID with name Twin\n\n");
}

TEST_F(ServiceIDCommandsTest, ListsAllPagesOrOnlyUUIDsWhenTheFlagIsGivenAtAll) {
  auto table = Zt({"service-ids"});
  EXPECT_EQ(table.out,
            std::string(kListing) +
                "OK\n"
                "UUID   Name    Created At              Last Updated            Description   \n"
                "s-1    robot   2026-01-02T03:04+0000   2026-01-03T03:04+0000   builds   \n"
                "s-2    twin    2026-01-02T03:04+0000   2026-01-03T03:04+0000      \n"
                "s-3    twin    2026-01-02T03:04+0000   2026-01-03T03:04+0000   second   \n");
  auto uuids = Zt({"service-ids", "--uuid=false"});
  EXPECT_EQ(uuids.out, std::string(kListing) + "s-1\ns-2\ns-3\n");

  ServeServiceIDs({});
  EXPECT_EQ(Zt({"service-ids"}).out, std::string(kListing) + "OK\nNo service ID found\n");
  EXPECT_EQ(Zt({"service-ids", "--uuid"}).out, kListing);
}

TEST_F(ServiceIDCommandsTest, DeletesOnlyTheChosenServiceIDAfterAYes) {
  struct Case {
    std::vector<std::string> words;
    std::string input;
    int exit_code;
    std::string out;
    std::string deleted;
  } cases[] = {
      {{"service-id-delete", "twin"}, "0\n3\nx\n2\ny\n", 0,
       std::string(kChoice) +
           "0\nIncorrect input. The index must be between 1 and 2. Please try again.\n"
           "Enter a number [1..2]:> 3\nIncorrect input. The index must be between 1 and 2. "
           "Please try again.\nEnter a number [1..2]:> x\nIncorrect input. The index must be "
           "between 1 and 2. Please try again.\nEnter a number [1..2]:> 2\n"
           "Really delete the service ID twin (s-3)?> y\nOK\nService ID twin is deleted\n",
       "/serviceids/s-3"},
      {{"service-id-delete", "twin"}, "1\nn\n", 0,
       std::string(kChoice) + "1\nReally delete the service ID twin (s-2)?> n\nDelete cancelled\n",
       ""},
      {{"service-id-delete", "robot"}, "perhaps\n", 1,
       "Deleting service ID robot as user@example.com..\n"
       "Really delete the service ID robot (s-1)?> perhaps\nFAILED\n"
       "input must be 'y', 'n', 'yes' or 'no'\n\n",
       ""},
      {{"service-id-delete", "twin", "-f"}, "", 1,
       "Deleting service ID twin as user@example.com..\nFAILED\n"
       "Multiple service IDs found for service name twin\n\n",
       ""},
      {{"service-id-delete", "robot", "-f"}, "", 0,
       "Deleting service ID robot as user@example.com..\nOK\nService ID robot is deleted\n",
       "/serviceids/s-1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.words[1] + " " + c.input);
    platform_.ClearRequests();
    auto result = Zt(c.words, c.input);
    EXPECT_EQ(result.exit_code, c.exit_code) << result.err;
    EXPECT_EQ(result.out, c.out);
    auto deletes = Requests("DELETE");
    ASSERT_EQ(deletes.size(), c.deleted.empty() ? 0u : 1u);
    if (!c.deleted.empty()) {
      EXPECT_EQ(deletes[0].path, c.deleted);
    }
  }
  platform_.ClearRequests();
  auto closed = Zt({"service-id-delete", "twin"}, "");
  EXPECT_EQ(closed.exit_code, 1);
  EXPECT_EQ(closed.out.rfind(std::string(kChoice) + "FAILED\nCould not read from input: ", 0), 0u)
      << closed.out;
  EXPECT_TRUE(Requests("DELETE").empty());
}

TEST_F(ServiceIDCommandsTest, UpdatesWithTheGivenVersionOrAnyVersion) {
  struct Case {
    std::vector<std::string> words;
    std::string if_match;
    std::string body;
    bool warned;
  } cases[] = {
      {{"service-id-update", "robot", "-n", "bot", "-v", "v-s-1"}, "v-s-1", R"({"name":"bot"})",
       false},
      {{"service-id-update", "robot", "--name", "", "--description", ""}, "*", "{}", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.body);
    platform_.ClearRequests();
    auto result = Zt(c.words);
    EXPECT_EQ(result.exit_code, 0) << result.err;
    std::string warning = c.warned ? "Version is not specified. Pass * to indicate to update any "
                                     "version available. This might result in stale updates.\n"
                                   : "";
    EXPECT_EQ(result.out, warning +
                              "Updating service ID robot as user@example.com...\nOK\n"
                              "Service ID robot is updated successfully\n"
                              "                 \n"
                              "Name          renamed   \n"
                              "Description      \n"
                              "CRN           crn:v1:zantrel:public:iam-identity::a/acct-1::serviceid:s-1   \n"
                              "Bound To      crn:v1:zantrel:public:iam-identity::a/acct-1::   \n"
                              "Version       v-s-1   \n");
    auto puts = Requests("PUT");
    ASSERT_EQ(puts.size(), 1u);
    EXPECT_EQ(puts[0].Header("If-Match"), c.if_match);
    EXPECT_EQ(puts[0].body, c.body);
  }
  // Nothing to change is refused before anything else, logged in or not.
  platform_.ClearRequests();
  auto empty = Zt({"service-id-update", "robot", "-v", "1"});
  EXPECT_EQ(empty.exit_code, 1);
  EXPECT_EQ(empty.out, "FAILED\nNo content to update. Specify either name or description.\n\n");
  EXPECT_EQ(platform_.RequestCount(), 0u);
}

TEST_F(ServiceIDCommandsTest, CreatesBoundToTheAccount) {
  platform_.RouteForHost(Host("iam"), "POST", "/serviceids",
                         FakeResponse{201, ServiceIDJson("s-9", "new 100% {{x}}")});
  auto result = Zt({"service-id-create", "new 100% {{x}}", "-d", ""});
  EXPECT_EQ(result.exit_code, 0) << result.err;
  EXPECT_EQ(result.out.substr(0, result.out.find("                 \n")),
            "Creating service ID new 100% {{x}} bound to current account as user@example.com...\n"
            "OK\nService ID new 100% {{x}} is created successfully\n");
  auto posts = Requests("POST");
  ASSERT_EQ(posts.size(), 1u);
  EXPECT_EQ(posts[0].body, R"({"boundTo":")" + kBoundTo + R"(","name":"new 100% {{x}}"})");
}

TEST_F(ServiceIDCommandsTest, AWrongArgumentCountIsIncorrectUsage) {
  for (auto words : std::vector<std::vector<std::string>>{
           {"service-id"}, {"service-id-create", "a", "b"}, {"service-id-delete"},
           {"service-id-update"}, {"service-ids", "x"}, {"roles", "x"}}) {
    SCOPED_TRACE(words[0]);
    auto result = Zt(words);
    EXPECT_EQ(result.exit_code, 2);
    EXPECT_EQ(result.out.rfind("FAILED\nIncorrect Usage.\n", 0), 0u) << result.out;
  }
  EXPECT_EQ(platform_.RequestCount(), 0u);
}

TEST_F(IAMCommandTest, RolesOfAServiceEvenWithAnEmptyNameOrTheSystemRoles) {
  platform_.RouteForHost(Host("iam"), "GET", "/acms/v1/roles", [](const RecordedRequest& request) {
    if (request.query.empty()) {
      return FakeResponse{200, R"({"systemDefinedRoles":[{"crn":"crn:v1:zantrel:public:iam::::role:Viewer","displayName":"Viewer","description":"reads"}]})"};
    }
    return FakeResponse{200, R"({"supportedRoles":[]})"};
  });
  auto none = Zt({"roles", "--service", ""});
  EXPECT_EQ(none.exit_code, 0) << none.err;
  EXPECT_EQ(none.out, "Getting roles of  as user@example.com...\nOK\nNo roles was found.\n");
  EXPECT_EQ(platform_.LastRequest().query, "serviceName=");

  auto system = Zt({"roles"});
  EXPECT_EQ(system.out,
            "Getting system defined roles as user@example.com...\nOK\n\n"
            "Name     ID                                         Description   \n"
            "Viewer   crn:v1:zantrel:public:iam::::role:Viewer   reads   \n");
}

}  // namespace
}  // namespace zt::commands::iam::testing
