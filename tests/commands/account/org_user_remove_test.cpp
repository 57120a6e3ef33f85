/*
 * Runs org-user-remove against a fake platform and checks both the printed text and the exact
 * requests. The command asks for confirmation, looks the org up, then goes through the manager,
 * billing manager and auditor listings, removing the user from each one that names them, and last
 * takes the user out of the org and its spaces. The fixture fills those listings so that ann holds
 * two roles and bob holds the third. The remaining tests stop this sequence at different points:
 * at the question, at the look-up and halfway through the roles.
 */
#include <gtest/gtest.h>

#include "commands/account/roles_fixture.h"

namespace zt::commands::account::testing {
namespace {

// There is no line end because the answer follows on the same line; the tests add it as part of
// the expected output.
const std::string kQuestion =
    "Do you really want to remove user ann@example.com from org org-1 and all spaces belonging "
    "to the org?(Y/N)> ";
const std::string kRemoving =
    "Removing user ann@example.com from org org-1 and all spaces belonging to the org...\n"
    "Removing all org roles...\nOK\n"
    "Removing user from the org and all spaces belonging to the org...\nOK\n";

class OrgUserRemoveTest : public RoleCommandTest {
 protected:
  OrgUserRemoveTest() {
    // ann is a manager and an auditor but no billing manager, so a removal for her must send two
    // role DELETEs and skip the middle role.
    ServeUsers("/v2/organizations/org-guid-1/managers", {"bob@example.com", "ann@example.com"});
    ServeUsers("/v2/organizations/org-guid-1/billing_managers", {"bob@example.com"});
    ServeUsers("/v2/organizations/org-guid-1/auditors", {"ann@example.com"});
  }
};

TEST_F(OrgUserRemoveTest, AfterAYesTakesTheRolesTheUserHoldsThenTheUserOutOfOrgAndSpaces) {
  auto removed = Zt({"org-user-remove", "ann@example.com", "org-1"}, "y\n");
  EXPECT_EQ(removed.exit_code, 0) << removed.err;
  EXPECT_EQ(removed.out, kQuestion + "y\n" + kRemoving);
  // Each listing is followed at once by its removal, before the next role is read. The billing
  // managers get a GET only, since ann is not among them. The final DELETE covers the spaces
  // through removeFromSpaces=true, with no request for each space.
  EXPECT_EQ(Sent(),
            (std::vector<std::string>{
                kFindOrg1, "GET /v2/organizations/org-guid-1/managers?region=us-south",
                "DELETE /v2/organizations/org-guid-1/managers?region=us-south " + kAnn,
                "GET /v2/organizations/org-guid-1/billing_managers?region=us-south",
                "GET /v2/organizations/org-guid-1/auditors?region=us-south",
                "DELETE /v2/organizations/org-guid-1/auditors?region=us-south " + kAnn,
                "DELETE /v2/organizations/org-guid-1/users?region=us-south&removeFromSpaces=true " +
                    kAnn}));
}

TEST_F(OrgUserRemoveTest, ForceAsksNothingAndNamesAreComparedExactly) {
  // "Ann@..." holds no listed role: no role removal, the removal from the org still goes.
  auto removed = Zt({"org-user-remove", "Ann@example.com", "org-1", "-f"});
  EXPECT_EQ(removed.exit_code, 0) << removed.err;
  EXPECT_EQ(removed.out,
            "Removing user Ann@example.com from org org-1 and all spaces belonging to the org...\n"
            "Removing all org roles...\nOK\n"
            "Removing user from the org and all spaces belonging to the org...\nOK\n");
  // The one DELETE is for the membership. The name is sent as typed, with its capital letter.
  auto deletes = Requests("DELETE");
  ASSERT_EQ(deletes.size(), 1u);
  EXPECT_EQ(deletes[0].path, "/v2/organizations/org-guid-1/users");
  EXPECT_EQ(deletes[0].body, R"({"username":"Ann@example.com"})");
}

TEST_F(OrgUserRemoveTest, SendsNothingUnlessTheAnswerIsYes) {
  struct Case {
    std::string input;
    int exit_code;
    std::string out;
  } cases[] = {
      {"n\n", 0, kQuestion + "n\nDelete cancelled\n"},
      {"no\n", 0, kQuestion + "no\nDelete cancelled\n"},
      {"maybe\n", 1, kQuestion + "maybe\nFAILED\ninput must be 'y', 'n', 'yes' or 'no'\n\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.input);
    auto answered = Zt({"org-user-remove", "ann@example.com", "org-1"}, c.input);
    EXPECT_EQ(answered.exit_code, c.exit_code);
    EXPECT_EQ(answered.out, c.out);
  }
  // Here the input ends before any answer. That counts as a failure, not as a no, and only the
  // question at the start of the output is fixed.
  auto ended = Zt({"org-user-remove", "ann@example.com", "org-1"}, "");
  EXPECT_EQ(ended.exit_code, 1);
  EXPECT_EQ(ended.out.rfind(kQuestion, 0), 0u) << ended.out;
  // The log was never cleared, so this covers all the runs above. Even the org look-up waits for
  // the yes.
  EXPECT_TRUE(platform_.Requests().empty());
}

// The question repeats the org name as typed, since the look-up has not been made yet when it is
// asked.
TEST_F(OrgUserRemoveTest, FindsAMistypedOrgOnlyAfterTheYes) {
  auto missing = Zt({"org-user-remove", "ann@example.com", "org-9"}, "yes\n");
  EXPECT_EQ(missing.exit_code, 1);
  EXPECT_EQ(missing.out,
            "Do you really want to remove user ann@example.com from org org-9 and all spaces "
            "belonging to the org?(Y/N)> yes\n"
            "Removing user ann@example.com from org org-9 and all spaces belonging to the org...\n"
            "FAILED\nOrganization org-9 was not found.\n\n");
  EXPECT_TRUE(Requests("DELETE").empty());
}

TEST_F(OrgUserRemoveTest, AFailedListingStopsBeforeTheUserIsRemoved) {
  // The status is 200 but the body is HTML, so it is the unreadable listing that must stop the
  // command, not an error status. It is the second of the three, after ann has already lost the
  // manager role.
  platform_.RouteForHost(Host("kvrp"), "GET", "/v2/organizations/org-guid-1/billing_managers",
                         FakeResponse{200, "<html>", "text/html"});
  auto failed = Zt({"org-user-remove", "ann@example.com", "org-1", "--force"});
  EXPECT_EQ(failed.exit_code, 1);
  EXPECT_NE(failed.out.find("Removing all org roles...\nFAILED\n"), std::string::npos)
      << failed.out;
  // The manager role is gone already; nothing is undone and the user stays in the org.
  auto deletes = Requests("DELETE");
  // Neither the auditor role nor the membership is touched after the failure.
  ASSERT_EQ(deletes.size(), 1u);
  EXPECT_EQ(deletes[0].path, "/v2/organizations/org-guid-1/managers");
}

}  // namespace
}  // namespace zt::commands::account::testing
