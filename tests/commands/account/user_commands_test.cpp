// account list, users, user-invite, user-reinvite and user-delete end to end, with their
// hidden old names in "iam".
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "api/support/platform_routes.h"
#include "commands/account/account_platform.h"

namespace zt::commands::account::testing {
namespace {

using api::testing::AccountUserResource;
using api::testing::V2AccountResource;

constexpr const char* kUsersPath = "/v1/accounts/account-1/users";

class UserCommandsTest : public AccountCommandTest {
 protected:
  UserCommandsTest() {
    ServeAccountOwner("user@example.com");
    ServeUsers("account-1", {AccountUserResource("m-1", "ann@example.com"),
                             AccountUserResource("m-2", "bob@example.com")});
    Account("POST", kUsersPath, FakeResponse{201, "{}"});
    Account("POST", std::string(kUsersPath) + "/m-2/invitation/emails", FakeResponse{200, "{}"});
    Account("DELETE", std::string(kUsersPath) + "/m-2", FakeResponse{204, ""});
  }

  // The path is given without a query, and the reply serves requests with one too: a failure
  // routed for kUsersPath also answers the look-up with "?user_id=".
  void Account(const std::string& method, const std::string& path, FakeResponse reply) {
    platform_.RouteForHost(Host("accountmanagement"), method, path, std::move(reply));
  }

  // The v1 listing that the owner check reads: account-1 owned by `owner`.
  void ServeAccountOwner(const std::string& owner) {
    nlohmann::ordered_json account{
        {"metadata", {{"guid", "account-1"}, {"origin", "BSS"}}},
        {"entity",
         {{"name", "Zantrel Test"}, {"state", "ACTIVE"}, {"primary_owner", {{"qeltid", owner}}}}}};
    // The null next_url makes this the last page, so the owner check costs a single request.
    Account("GET", "/v1/accounts",
            FakeResponse{200, R"({"next_url":null,"resources":[)" + account.dump() + "]}"});
  }

  // The users of an account; a "user_id" query keeps the user of that e-mail address.
  void ServeUsers(const std::string& account, std::vector<std::string> users) {
    // The handler copies the users because it runs when a command sends its request, after this
    // method has returned. Calling the method again for the same account replaces the list.
    platform_.RouteForHost(Host("accountmanagement"), "GET", "/v1/accounts/" + account + "/users",
                           [users](const RecordedRequest& request) {
                             nlohmann::ordered_json reply{
                                 {"next_url", nullptr},
                                 {"resources", nlohmann::ordered_json::array()}};
                             for (const std::string& text : users) {
                               auto user = nlohmann::ordered_json::parse(text);
                               std::string wanted = request.Query("user_id");
                               if (!wanted.empty() && user["entity"]["email"] != wanted) continue;
                               reply["resources"].push_back(user);
                             }
                             return FakeResponse{200, reply.dump()};
                           });
  }

  // Requests to other hosts are dropped and the order is kept. Tests that expect no traffic at all
  // look at platform_.Requests() instead.
  std::vector<RecordedRequest> AccountRequests() const {
    std::vector<RecordedRequest> found;
    for (const auto& request : platform_.Requests()) {
      if (request.host == Host("accountmanagement")) found.push_back(request);
    }
    return found;
  }

  // "METHOD path?query" of every account-service request, in order.
  std::vector<std::string> Sent() const {
    std::vector<std::string> sent;
    for (const auto& request : AccountRequests()) {
      sent.push_back(request.method + " " + request.path +
                     (request.query.empty() ? "" : "?" + request.query));
    }
    return sent;
  }

  // Clearing first makes Sent(), AccountRequests() and Requests() speak of the latest run alone.
  // The routes stay, so changed replies carry over from one run to the next within a test.
  ZtResult Run(std::vector<std::string> words, const std::string& input = "") {
    platform_.ClearRequests();
    return Zt(std::move(words), input);
  }
  // Words from the root, for the hidden old names in "iam".
  ZtResult RunFromRoot(std::vector<std::string> words) {
    platform_.ClearRequests();
    return runner_.Run(words, "");
  }
};

TEST_F(UserCommandsTest, ListShowsEveryAccountInTheServicesOrder) {
  api::testing::RouteCFListing(platform_, Host("accountmanagement"), "/coe/v2/accounts",
                               {V2AccountResource("acc-b", "Second 100%", "zed@example.com"),
                                V2AccountResource("acc-a", "First", "user@example.com")},
                               1);
  const std::string listing =
      "Retrieving all accounts of user@example.com...\n"
      "OK\n"
      "Account GUID   Name          Type    State    Owner User ID   \n"
      "acc-b          Second 100%   TRIAL   ACTIVE   zed@example.com   \n"
      "acc-a          First         TRIAL   ACTIVE   user@example.com   \n";
  auto listed = Run({"list"});
  EXPECT_EQ(listed.exit_code, 0) << listed.err;
  EXPECT_EQ(listed.out, listing);
  // One account per page makes two requests. The first has no page parameter and the second asks
  // for page=1, so pages count from 0.
  EXPECT_EQ(Sent(),
            (std::vector<std::string>{"GET /coe/v2/accounts", "GET /coe/v2/accounts?page=1"}));
  EXPECT_EQ(RunFromRoot({"iam", "accounts"}).out, listing);

  // An account listing without entries is a success with a sentence in place of the table.
  api::testing::RouteCFListing(platform_, Host("accountmanagement"), "/coe/v2/accounts", {});
  auto none = Run({"list"});
  EXPECT_EQ(none.exit_code, 0);
  EXPECT_EQ(none.out, "Retrieving all accounts of user@example.com...\nOK\nNo account is found\n");

  // The error body is HTML, not JSON, and the failure must still be reported with the status 500.
  Account("GET", "/coe/v2/accounts", FakeResponse{500, "<html>down</html>", "text/html"});
  auto failed = Run({"list"});
  EXPECT_EQ(failed.exit_code, 1);
  // rfind with position 0 can match only at the start, so comparing with 0u means "starts with".
  // The rest of the message is left open here.
  EXPECT_EQ(failed.out.rfind("Retrieving all accounts of user@example.com...\nFAILED\n", 0), 0u)
      << failed.out;
  EXPECT_NE(failed.out.find("500"), std::string::npos) << failed.out;

  // Usage errors come before any request. Run() has cleared the record, so an empty one proves
  // that this run sent nothing.
  auto extra = Run({"list", "more"});
  EXPECT_EQ(extra.exit_code, 2);
  EXPECT_EQ(extra.out.rfind("FAILED\nIncorrect Usage.\n", 0), 0u) << extra.out;
  EXPECT_TRUE(platform_.Requests().empty());
}

TEST_F(UserCommandsTest, UsersListsTheTargetedAccountOrTheOneOfTheFlag) {
  const std::string table =
      "OK\n"
      "User ID           State    Role   \n"
      "ann@example.com   ACTIVE   MEMBER   \n"
      "bob@example.com   ACTIVE   MEMBER   \n";
  auto targeted = Run({"users"});
  EXPECT_EQ(targeted.exit_code, 0) << targeted.err;
  EXPECT_EQ(targeted.out, "Getting users under account account-1...\n" + table);
  EXPECT_EQ(Sent(), std::vector<std::string>{"GET /v1/accounts/account-1/users"});

  ServeUsers("acc-2", {});
  auto other = Run({"users", "-c", "acc-2"});
  EXPECT_EQ(other.exit_code, 0) << other.err;
  // Unlike the account list, a user list without entries prints its header, with the columns
  // shrunk to the header words plus three spaces.
  EXPECT_EQ(other.out, "Getting users under account acc-2...\nOK\nUser ID   State   Role   \n");
  EXPECT_EQ(Sent(), std::vector<std::string>{"GET /v1/accounts/acc-2/users"});
  EXPECT_EQ(RunFromRoot({"iam", "account-users"}).out,
            "Getting users under account account-1...\n" + table);

  // An empty -c wins over the targeted account.
  auto empty = Run({"users", "-c", ""});
  EXPECT_EQ(empty.exit_code, 1);
  EXPECT_EQ(empty.out,
            "FAILED\nAccount not specified, use -c option to specify an account ID.\n\n");
  EXPECT_TRUE(platform_.Requests().empty());

  // The percent sign and the braces would come out changed if the server's message were used as a
  // format string or a template. The last check of this run wants them as they were sent.
  Account("GET", kUsersPath, FakeResponse{500, R"({"message":"100% {{.Down}}"})"});
  auto failed = Run({"users"});
  EXPECT_EQ(failed.exit_code, 1);
  EXPECT_EQ(failed.out.rfind("Getting users under account account-1...\nFAILED\n"
                             "Failed to get users under account account-1.\n",
                             0),
            0u)
      << failed.out;
  EXPECT_NE(failed.out.find("100% {{.Down}}"), std::string::npos) << failed.out;

  EXPECT_EQ(Run({"users", "x"}).exit_code, 2);
  EXPECT_TRUE(platform_.Requests().empty());
}

TEST_F(UserCommandsTest, UserInviteSendsTheInvitationOnlyForTheOwner) {
  auto invited = Run({"user-invite", "new@example.com"});
  EXPECT_EQ(invited.exit_code, 0) << invited.err;
  EXPECT_EQ(invited.out,
            "Sending invitation to new@example.com to join in account account-1...\n"
            "OK\nInvitation is sent to new@example.com\n");
  // The owner check reads the account listing before the POST, so an invitation is sent only after
  // the owner has been confirmed.
  EXPECT_EQ(Sent(),
            (std::vector<std::string>{"GET /v1/accounts", "POST " + std::string(kUsersPath)}));
  EXPECT_EQ(AccountRequests().back().body,
            R"({"users":[{"email":"new@example.com","account_role":"MEMBER"}]})");

  // A name with quotes stays one string of the body.
  ASSERT_EQ(RunFromRoot({"iam", "account-user-invite", R"(a"b\c@example.com)"}).exit_code, 0);
  // The quote and the backslash are each escaped once, a"b\c becoming a\"b\\c, so the address
  // cannot end the JSON string early.
  EXPECT_EQ(AccountRequests().back().body,
            R"({"users":[{"email":"a\"b\\c@example.com","account_role":"MEMBER"}]})");

  // The owner now differs from the logged-in user in the case of one letter, and that is enough
  // for a refusal: the addresses are compared case-sensitively. Only the listing is read and no
  // POST follows.
  ServeAccountOwner("User@example.com");
  auto refused = Run({"user-invite", "new@example.com"});
  EXPECT_EQ(refused.exit_code, 1);
  EXPECT_EQ(refused.out,
            "Sending invitation to new@example.com to join in account account-1...\n"
            "FAILED\nuser@example.com must be the owner of account account-1\n\n");
  EXPECT_EQ(Sent(), std::vector<std::string>{"GET /v1/accounts"});

  // The command takes exactly one address, so none and two are both usage errors, found before the
  // owner check sends its request.
  for (const auto& words : std::vector<std::vector<std::string>>{
           {"user-invite"}, {"user-invite", "a@example.com", "b@example.com"}}) {
    EXPECT_EQ(Run(words).exit_code, 2);
    EXPECT_TRUE(platform_.Requests().empty());
  }
}

TEST_F(UserCommandsTest, UserReinviteLooksTheUserUpBeforeTheOwnerCheck) {
  const std::string progress =
      "Re-sending invitation to bob@example.com to join in account account-1...\n";
  auto sent = Run({"user-reinvite", "bob@example.com"});
  EXPECT_EQ(sent.exit_code, 0) << sent.err;
  EXPECT_EQ(sent.out, progress + "OK\nInvitation is sent to bob@example.com\n");
  // The look-up comes first and yields the membership id m-2 that the POST path needs. The owner
  // check stands between the two, so a refusal still prevents the mail.
  EXPECT_EQ(Sent(),
            (std::vector<std::string>{"GET /v1/accounts/account-1/users?user_id=bob%40example.com",
                                      "GET /v1/accounts",
                                      "POST /v1/accounts/account-1/users/m-2/invitation/emails"}));
  EXPECT_EQ(AccountRequests().back().body, "");

  // Not a user of the account: refused so even for someone who is not the owner.
  ServeAccountOwner("someone@example.com");
  auto unknown = RunFromRoot({"iam", "account-user-reinvite", "eve@example.com"});
  EXPECT_EQ(unknown.exit_code, 1);
  EXPECT_EQ(unknown.out,
            "Re-sending invitation to eve@example.com to join in account account-1...\n"
            "FAILED\nCould not find user eve@example.com under account account-1\n\n");
  // The single request is the user look-up: its empty result ends the command before the account
  // listing is read.
  EXPECT_EQ(Sent().size(), 1u);

  // The foreign owner is still in place and bob is a member, so this run gets past the look-up and
  // stops at the owner check: two requests, no POST.
  auto refused = Run({"user-reinvite", "bob@example.com"});
  EXPECT_EQ(refused.exit_code, 1);
  EXPECT_EQ(refused.out,
            progress + "FAILED\nuser@example.com must be the owner of account account-1\n\n");
  EXPECT_EQ(Sent().size(), 2u);

  // The owner has to be put back, or the run would be refused before it reached the failing POST.
  ServeAccountOwner("user@example.com");
  Account("POST", std::string(kUsersPath) + "/m-2/invitation/emails",
          FakeResponse{500, R"({"message":"mail is down"})"});
  auto failed = Run({"user-reinvite", "bob@example.com"});
  EXPECT_EQ(failed.exit_code, 1);
  EXPECT_EQ(failed.out.rfind(progress + "FAILED\nFailed to re-invite bob@example.com.\n", 0), 0u)
      << failed.out;
  EXPECT_NE(failed.out.find("mail is down"), std::string::npos) << failed.out;

  // A failed look-up is told apart from an unknown user: a 500 gives "Failed to get users", an
  // empty result "Could not find user". The command stops after this one request.
  Account("GET", kUsersPath, FakeResponse{500, R"({"message":"lookup down"})"});
  auto lookup = Run({"user-reinvite", "bob@example.com"});
  EXPECT_EQ(lookup.exit_code, 1);
  EXPECT_EQ(
      lookup.out.rfind(progress + "FAILED\nFailed to get users under account account-1.\n", 0), 0u)
      << lookup.out;
  EXPECT_EQ(Sent().size(), 1u);
}

TEST_F(UserCommandsTest, UserDeleteAsksFirstAndDeletesTheFoundMembership) {
  const std::string question =
      "Really delete the user bob@example.com and everything associated with it?> ";
  const std::string progress =
      "Deleting user bob@example.com from account account-1 owned by user@example.com...\n";
  const std::string done =
      "OK\nUser bob@example.com was successfully deleted from account account-1\n";
  // The typed answer is part of the expected output, right after the question. Declining counts as
  // success with exit code 0, while an answer outside the four accepted words gives 1. With -f
  // there is no question, so the input is empty.
  struct Case {
    std::vector<std::string> words;
    std::string input;
    int exit_code;
    std::string out;
    bool deleted;
  } cases[] = {
      {{"user-delete", "bob@example.com"}, "yes\n", 0, question + "yes\n" + progress + done, true},
      {{"user-delete", "bob@example.com"}, "n\n", 0, question + "n\nDelete cancelled\n", false},
      {{"user-delete", "bob@example.com"},
       "perhaps\n",
       1,
       question + "perhaps\nFAILED\ninput must be 'y', 'n', 'yes' or 'no'\n\n",
       false},
      {{"user-delete", "bob@example.com", "-f"}, "", 0, progress + done, true},
      {{"user-delete", "carl@example.com", "-f"},
       "",
       1,
       "Deleting user carl@example.com from account account-1 owned by user@example.com...\n"
       "FAILED\nCould not find user carl@example.com under account account-1\n\n",
       false},
  };
  // The fake service keeps no state: bob is still listed after a DELETE, so the later -f case
  // finds him again.
  for (const Case& c : cases) {
    // The cases share the command word, so the trace names the user and the answer instead.
    SCOPED_TRACE(c.words[1] + " " + c.input);
    auto result = Run(c.words, c.input);
    EXPECT_EQ(result.exit_code, c.exit_code) << result.err;
    EXPECT_EQ(result.out, c.out);
    EXPECT_EQ(Requests("DELETE").size(), c.deleted ? 1u : 0u);
  }
  // Run() clears the record each time, so this sees just the last case, carl's. It shows the
  // look-up alone, with neither an owner check nor a DELETE. A case added after carl's would break
  // this check.
  EXPECT_EQ(Sent(), std::vector<std::string>{
                        "GET /v1/accounts/account-1/users?user_id=carl%40example.com"});

  // Input that ends without an answer is an error, not a "no": the exit code is 1 where cancelling
  // gives 0, and no request is sent.
  auto closed = Run({"user-delete", "bob@example.com"}, "");
  EXPECT_EQ(closed.exit_code, 1);
  EXPECT_EQ(closed.out.rfind(question + "FAILED\nCould not read from input: ", 0), 0u)
      << closed.out;
  EXPECT_TRUE(platform_.Requests().empty());

  // RunFromRoot passes empty input, so -f is needed here to get past the question.
  auto alias = RunFromRoot({"iam", "account-user-delete", "bob@example.com", "-f"});
  EXPECT_EQ(alias.out, progress + done);
}

TEST_F(UserCommandsTest, UserDeleteInAnotherAccountNamesTheTargetedOwner) {
  // bob has the id m-9 in acc-2 and m-2 in account-1, so the DELETE path shows which account's
  // listing the id was taken from.
  ServeUsers("acc-2", {AccountUserResource("m-9", "bob@example.com")});
  Account("DELETE", "/v1/accounts/acc-2/users/m-9", FakeResponse{204, ""});
  auto other = Run({"user-delete", "bob@example.com", "-c", "acc-2", "-f"});
  EXPECT_EQ(other.exit_code, 0) << other.err;
  // The owner named here is the logged-in user, although nothing in this test says who owns acc-2,
  // and the requests below include no look-up of it.
  EXPECT_EQ(other.out,
            "Deleting user bob@example.com from account acc-2 owned by user@example.com...\n"
            "OK\nUser bob@example.com was successfully deleted from account acc-2\n");
  EXPECT_EQ(Sent(),
            (std::vector<std::string>{"GET /v1/accounts/acc-2/users?user_id=bob%40example.com",
                                      "DELETE /v1/accounts/acc-2/users/m-9"}));

  // An empty -c does not fall back to the targeted account-1. The command stops before any
  // request, with a text that differs from the one of users.
  auto empty = Run({"user-delete", "bob@example.com", "-c", ""});
  EXPECT_EQ(empty.exit_code, 1);
  EXPECT_EQ(empty.out,
            "FAILED\nNo account is targeted or specified\n"
            "Use 'zt target -c' to target an account, or specify the target account through "
            "'zt account user-delete -c'\n\n");
  EXPECT_TRUE(platform_.Requests().empty());

  // A 404 of the look-up is no such user; another failure is reworded with its cause.
  Account("GET", kUsersPath, FakeResponse{404, R"({"message":"none"})"});
  // find returns where the failure text begins. That this equals the length of the progress line
  // means the failure follows it directly, with nothing before or between.
  EXPECT_EQ(Run({"user-delete", "bob@example.com", "-f"})
                .out.find("FAILED\nCould not find user bob@example.com under account account-1\n"),
            std::string("Deleting user bob@example.com from account account-1 owned by "
                        "user@example.com...\n")
                .size());
  Account("GET", kUsersPath, FakeResponse{500, R"({"message":"50% {{.X}}"})"});
  auto failed = Run({"user-delete", "bob@example.com", "-f"});
  EXPECT_EQ(failed.exit_code, 1);
  EXPECT_NE(failed.out.find("FAILED\nFailed to find user bob@example.com under account "
                            "account-1.\n"),
            std::string::npos)
      << failed.out;
  EXPECT_NE(failed.out.find("50% {{.X}}"), std::string::npos) << failed.out;
  // This covers the run with the 500 alone, since Run() has cleared what the 404 run sent.
  EXPECT_TRUE(Requests("DELETE").empty());

  EXPECT_EQ(Run({"user-delete"}).exit_code, 2);
  EXPECT_TRUE(platform_.Requests().empty());
}

}  // namespace
}  // namespace zt::commands::account::testing
