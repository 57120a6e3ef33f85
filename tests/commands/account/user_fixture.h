// The fixture of the commands of an account's users (account list, users, user-invite,
// user-reinvite and user-delete): account-1 owned by the logged-in user, with two members.
#pragma once

#include <string>
#include <vector>

#include "api/support/platform_service_fixture.h"
#include "commands/account/account_fixture.h"

namespace zt::commands::account::testing {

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

  void Account(const std::string& method, const std::string& path, FakeResponse reply) {
    platform_.RouteForHost(Host("accountmanagement"), method, path, std::move(reply));
  }

  // The v1 listing that the owner check reads: account-1 owned by `owner`.
  void ServeAccountOwner(const std::string& owner);

  // The users of an account; a "user_id" query keeps the user of that e-mail address.
  void ServeUsers(const std::string& account, std::vector<std::string> users);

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

}  // namespace zt::commands::account::testing
