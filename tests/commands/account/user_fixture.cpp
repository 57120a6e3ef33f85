/*
 * Builds the fake account-service listings that the user commands read: one page with account-1
 * and its owner, and the filtered members of an account. The fixture's constructor calls both
 * methods before a test starts, and a test calls them again to change the owner or to serve
 * another account.
 */
#include "commands/account/user_fixture.h"

#include <nlohmann/json.hpp>

namespace zt::commands::account::testing {

void UserCommandsTest::ServeAccountOwner(const std::string& owner) {
  nlohmann::ordered_json account{
      {"metadata", {{"guid", "account-1"}, {"origin", "BSS"}}},
      {"entity",
       {{"name", "Zantrel Test"}, {"state", "ACTIVE"}, {"primary_owner", {{"qeltid", owner}}}}}};
  Account("GET", "/v1/accounts",
          FakeResponse{200, R"({"next_url":null,"resources":[)" + account.dump() + "]}"});
}

void UserCommandsTest::ServeUsers(const std::string& account, std::vector<std::string> users) {
  // The lambda holds its own copy of users, since it runs later, when a command sends its request.
  platform_.RouteForHost(Host("accountmanagement"), "GET", "/v1/accounts/" + account + "/users",
                         [users](const RecordedRequest& request) {
                           nlohmann::ordered_json reply{
                               {"next_url", nullptr},
                               {"resources", nlohmann::ordered_json::array()}};
                           for (const std::string& text : users) {
                             auto user = nlohmann::ordered_json::parse(text);
                             std::string wanted = request.Query("user_id");
                             // Without a user_id every user is kept; an address that matches none
                             // leaves resources empty.
                             if (!wanted.empty() && user["entity"]["email"] != wanted) continue;
                             reply["resources"].push_back(user);
                           }
                           return FakeResponse{200, reply.dump()};
                         });
}

}  // namespace zt::commands::account::testing
