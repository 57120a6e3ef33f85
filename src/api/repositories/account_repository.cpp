/*
 * Reads accounts and manages account users through two API clients, one for the v1 paths and one
 * for the v2 paths. Account lookups by ID, origin or owner fetch the full list and filter it here,
 * while the lookups by organisation and by user ID send the criterion to the service. Paths with
 * caller-supplied IDs are checked first, so a rejected ID fails before a request is sent. A
 * missing account in a filtered lookup is a not-found error, but the two service-side lookups
 * return an empty optional.
 */
#include "api/repositories/account_repository.h"

#include <string>
#include <utility>

#include "api/repositories/repository_kit.h"
#include "api/resources/accounts.h"
#include "runtime/error_kinds/errors.h"
#include "toolkit/json_record.h"

namespace zt::api::repositories {
namespace {

using clients::APIClient;
using resources::V1AccountResource;
using resources::V1AccountUserResource;
using resources::V2AccountResource;

// {"organizations_region":[{"guid":..., "region":...}]}
struct AccountQueryBody {
  std::vector<api::models::AccountOrganization> Organizations;
};

void DescribeJson(toolkit::JsonFields& fields, AccountQueryBody& body) {
  fields.Field("organizations_region", &body.Organizations);
}

struct InvitedUser {
  std::string Email;
  // Inviting a user sets only the email, so this default is the role that gets sent.
  std::string AccountRole = "MEMBER";
};

void DescribeJson(toolkit::JsonFields& fields, InvitedUser& user) {
  fields.Field("email", &user.Email).Field("account_role", &user.AccountRole);
}

// {"users":[{"email":..., "account_role":"MEMBER"}]}
struct InvitationBody {
  std::vector<InvitedUser> Users;
};

void DescribeJson(toolkit::JsonFields& fields, InvitationBody& body) {
  fields.Field("users", &body.Users);
}

// Every resource of every page, converted; nothing at all (a 404 of the first page) is
// an empty list.
template <class Resource, class Model = decltype(std::declval<Resource>().ToModel())>
Result<std::vector<Model>> ListAll(const APIClient& client, const std::string& path) {
  std::vector<Model> models;
  auto listed = kit::ListResources<Resource>(client, path, [&models](Resource& resource) {
    models.push_back(resource.ToModel());
    return true;
  });
  // Has to come before the error check, or the 404 that stands for an empty list would be returned
  // as a failure.
  if (clients::IsEmptyListReply(listed)) return std::vector<Model>{};
  if (listed.error) return Fail(*listed.error);
  return models;
}

// Returns the first match in listing order. A failed listing passes its own error on; the
// not-found error, built from the type and name, arises only when the listing worked but held no
// match, which includes an empty list.
template <class Model, class Match>
Result<Model> FirstMatch(Result<std::vector<Model>> listed, Match match,
                         const std::string& model_type, std::string_view name) {
  if (!listed) return Fail(listed.error());
  for (Model& model : *listed) {
    // The list was taken by value, so the matching record can be moved out instead of copied.
    if (match(model)) return std::move(model);
  }
  return Fail(runtime::error_kinds::NewModelNotFoundError(model_type, std::string(name)));
}

// Keeps the listing order. No match is a success with an empty list, unlike the single lookup
// above, which fails.
template <class Model, class Match>
Result<std::vector<Model>> AllMatching(Result<std::vector<Model>> listed, Match match) {
  if (!listed) return Fail(listed.error());
  std::vector<Model> kept;
  for (Model& model : *listed) {
    if (match(model)) kept.push_back(std::move(model));
  }
  return kept;
}

class accountRepository final : public AccountRepository {
 public:
  // Only the addresses of the clients are kept, so both must outlive the repository.
  accountRepository(APIClient& v2_client, APIClient& v1_client)
      : v2client(&v2_client), v1client(&v1_client) {}

  Status DeleteAccountUser(std::string_view account_id, std::string_view membership_id) override {
    auto path = UserPath(account_id, membership_id);
    if (!path) return Fail(path.error());
    return kit::StatusOf(v1client->Delete(*path));
  }

  // The service filters by the "user_id" query and the first record returned is used without
  // comparing its ID again. An empty optional means no such user; an error means the query itself
  // failed.
  Result<std::optional<api::models::AccountUser>> FindAccountUserByUserId(
      std::string_view account_id, std::string_view user_id) override {
    auto path = UsersPath(account_id);
    if (!path) return Fail(path.error());
    rest::Request request = kit::JoinedRequest(*v1client, "GET", *path);
    request.Query("user_id", std::string(user_id));
    resources::AccountUserQueryResponse reply;
    auto sent = v1client->SendRequest(request, clients::DecodeInto(reply));
    // Tested ahead of the error so that an empty-list reply becomes "no user" and not a failure.
    if (clients::IsEmptyListReply(sent)) return std::optional<api::models::AccountUser>();
    if (sent.error) return Fail(*sent.error);
    if (reply.Resources.empty()) return std::optional<api::models::AccountUser>();
    return std::optional<api::models::AccountUser>(reply.Resources.front().ToModel());
  }

  Result<std::vector<api::models::AccountUser>> GetAccountUsers(
      std::string_view account_id) override {
    auto path = UsersPath(account_id);
    if (!path) return Fail(path.error());
    return ListAll<V1AccountUserResource>(*v1client, *path);
  }

  Status InviteUser(std::string_view account_id, std::string_view email) override {
    auto path = UsersPath(account_id);
    if (!path) return Fail(path.error());
    // The outer braces build the body and the inner ones its one-element list; the role is left to
    // its default.
    InvitationBody body{{InvitedUser{std::string(email)}}};
    return kit::StatusOf(v1client->Post(*path, body));
  }

  Status ReinviteUser(std::string_view account_id, std::string_view membership_id) override {
    auto path = UserPath(account_id, membership_id);
    if (!path) return Fail(path.error());
    // Built by hand because the request has no body. For account A and membership M the path is
    // /v1/accounts/A/users/M/invitation/emails.
    rest::Request request("POST", v1client->URL(*path + "/invitation/emails"));
    return kit::StatusOf(v1client->SendRequest(request));
  }

  // Costs a full listing per call. The lambda captures only a view of the ID, which suffices
  // because matching ends before this method returns.
  Result<api::models::Account> V1Account(std::string_view account_id) override {
    return FirstMatch(
        V1Accounts(), [account_id](const api::models::Account& a) { return a.Guid == account_id; },
        "Account", account_id);
  }

  Result<api::models::Account> V1AccountOfOrigin(std::string_view account_id,
                                                 std::string_view origin) override {
    // The origin becomes part of the type in the error: for origin "X" a miss is reported as an "X
    // Account" with the given ID.
    return FirstMatch(
        V1Accounts(),
        [account_id, origin](const api::models::Account& a) {
          return a.Guid == account_id && a.Origin == origin;
        },
        std::string(origin) + " Account", account_id);
  }

  Result<std::vector<api::models::Account>> V1Accounts() override {
    return ListAll<V1AccountResource>(*v1client, "/v1/accounts");
  }

  Result<std::vector<api::models::Account>> V1AccountsOfOrigin(std::string_view origin) override {
    return AllMatching(V1Accounts(),
                       [origin](const api::models::Account& a) { return a.Origin == origin; });
  }

  Result<api::models::V2Account> V2Account(std::string_view account_id) override {
    return FirstMatch(
        V2Accounts(),
        [account_id](const api::models::V2Account& a) { return a.Guid == account_id; }, "Account",
        account_id);
  }

  // Posts a one-element organisation list and takes the first account returned. Both an empty-list
  // reply and a reply without resources give an empty optional, so callers must test for it even
  // on success.
  Result<std::optional<api::models::V2Account>> V2AccountByOrg(std::string_view org_guid,
                                                               std::string_view region) override {
    AccountQueryBody body{
        {api::models::AccountOrganization{std::string(org_guid), std::string(region)}}};
    resources::AccountQueryResponse reply;
    auto sent = v2client->Post("/coe/v2/getaccounts", body, clients::DecodeInto(reply));
    if (clients::IsEmptyListReply(sent)) return std::optional<api::models::V2Account>();
    if (sent.error) return Fail(*sent.error);
    if (reply.Resources.empty()) return std::optional<api::models::V2Account>();
    return std::optional<api::models::V2Account>(reply.Resources.front().ToModel());
  }

  // If the user owns several accounts, the first listed one wins; the plural method below returns
  // them all.
  Result<api::models::V2Account> V2AccountByOwner(std::string_view owner_user_id) override {
    return FirstMatch(
        V2Accounts(),
        [owner_user_id](const api::models::V2Account& a) { return a.OwnerUserId == owner_user_id; },
        "Account owned by", owner_user_id);
  }

  Result<std::vector<api::models::V2Account>> V2Accounts() override {
    return ListAll<V2AccountResource>(*v2client, "/coe/v2/accounts");
  }

  Result<std::vector<api::models::V2Account>> V2AccountsByOwner(
      std::string_view owner_user_id) override {
    return AllMatching(V2Accounts(), [owner_user_id](const api::models::V2Account& a) {
      return a.OwnerUserId == owner_user_id;
    });
  }

 private:
  // Shared by the user methods, so a rejected account ID gives them the same error.
  static Result<std::string> UsersPath(std::string_view account_id) {
    auto account = RequiredPathSegment("account ID", account_id);
    if (!account) return Fail(account.error());
    return "/v1/accounts/" + *account + "/users";
  }

  static Result<std::string> UserPath(std::string_view account_id, std::string_view membership_id) {
    auto users = UsersPath(account_id);
    // Same result type, so the error is passed on as it stands; the account ID is therefore
    // checked before the membership ID.
    if (!users) return users;
    auto member = RequiredPathSegment("account user ID", membership_id);
    if (!member) return Fail(member.error());
    return *users + "/" + *member;
  }

  APIClient* v2client;
  APIClient* v1client;
};

}  // namespace

// The v2 client comes before the v1 client. Both have the same type, so swapping them would
// compile and send requests to the wrong service. The caller keeps ownership of both.
std::unique_ptr<AccountRepository> NewAccountRepository(
    sdk::configuration::core_config::ReadWriter&, clients::APIClient& v2_client,
    clients::APIClient& v1_client) {
  return std::make_unique<accountRepository>(v2_client, v1_client);
}

}  // namespace zt::api::repositories
