/*
 * Checks the UAA repository against a fake platform, from the exact request text to the mapping of
 * failures. The repository gets its base address from a callback and adds the path itself,
 * /oauth/token for grants and /oauth/token/disconnect for ending an IAM link. Grants are form
 * posts that return one token, while the disconnect call returns only a status. The error test
 * moves the base address between cases to reach different canned replies with the same repository.
 */
#include "sdk/authentication/uaa_repository.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "sdk/authentication/iam_auth_repository.h"
#include "sdk/http/http_fixture.h"

namespace zt::sdk::authentication {
namespace {

using zt::testing::FakeIdentity;
using zt::testing::FakePlatform;
using zt::testing::FakeResponse;

// Serves both token services from one platform, because some UAA grants need a real IAM token
// first. A single client is shared by the UAA repository and the IAM repository that one test
// creates.
class UAARepositoryTest : public ::testing::Test {
 protected:
  UAARepositoryTest() {
    platform_.ServeUaaTokens(identity_);
    platform_.ServeIdentityTokens(identity_);
    endpoint_ = platform_.https_url("login");
    client_ = std::make_shared<rest::Client>(http::testing::TrustingClient(), http::Header{});
    // The callback returns endpoint_ through this, so assigning that member redirects a repository
    // that already exists.
    repository_ = NewUAARepository([this] { return endpoint_; }, client_);
  }

  std::vector<std::string> Keys() const {
    std::vector<std::string> keys;
    for (const auto& field : platform_.LastRequest().FormFields()) keys.push_back(field.first);
    return keys;
  }

  FakeIdentity identity_;
  FakePlatform platform_;
  // Declared before repository_, whose callback reads it, so the string is still alive while the
  // repository is destroyed.
  std::string endpoint_;
  std::shared_ptr<rest::Client> client_;
  std::unique_ptr<UAARepository> repository_;
};

TEST_F(UAARepositoryTest, SendsEachGrantWithAnEmptyScope) {
  auto iam = NewIAMAuthRepository(IAMConfig{platform_.https_url() + "/identity/token"}, client_)
                 ->AuthenticatePassword(identity_.username, identity_.password);
  ASSERT_TRUE(iam);
  // The bare token, without its type, goes into the form. It is joined to the expected bodies
  // unescaped, so the comparison holds only while it has no character that form encoding would
  // change.
  const std::string iam_token = iam->IAM.AccessToken;
  struct Case {
    std::function<Result<Token>()> call;
    std::string body;
  };
  // The bodies show how each login is expressed. An API key is sent as the password of the user
  // apikey, and a one-time code uses the password grant with passcode in place of a user and
  // password. The connect variants add one more key, which sorts ahead of grant_type. The scope
  // key is present with an empty value in each body.
  std::vector<Case> cases = {
      {[&] { return repository_->AuthenticatePassword(identity_.username, identity_.password); },
       "grant_type=password&password=secret-password&scope=&username=user%40example.com"},
      {[&] { return repository_->AuthenticateAPIKey("my-api-key"); },
       "grant_type=password&password=my-api-key&scope=&username=apikey"},
      {[&] { return repository_->AuthenticateSSO("one-time-code"); },
       "grant_type=password&passcode=one-time-code&scope="},
      {[&] { return repository_->AuthenticateWithIAMToken(iam_token); },
       "grant_type=iam_token&iam_token=" + iam_token + "&scope="},
      {[&] {
         return repository_->AuthenticatePasswordAndConnectIAM(identity_.username,
                                                               identity_.password, iam_token);
       },
       "connect_to_iam_token=" + iam_token +
           "&grant_type=password&password=secret-password&scope=&username=user%40example.com"},
      {[&] { return repository_->AuthenticateSSOAndConnectIAM("one-time-code", iam_token); },
       "connect_to_iam_token=" + iam_token + "&grant_type=password&passcode=one-time-code&scope="},
      {[&] { return repository_->RefreshToken("uaa-refresh-1"); },
       "grant_type=refresh_token&refresh_token=uaa-refresh-1&scope="},
  };
  for (auto& c : cases) {
    auto token = c.call();
    ASSERT_TRUE(token) << token.error().message();
    EXPECT_EQ(token->TokenType, "bearer");
    EXPECT_FALSE(token->AccessToken.empty());
    auto sent = platform_.LastRequest();
    EXPECT_EQ(sent.path, "/oauth/token");
    EXPECT_EQ(sent.host, "login.zt.localhost");
    EXPECT_EQ(sent.body, c.body);
    EXPECT_EQ(sent.Header("Authorization"), "Basic Y2Y6");
  }
}

TEST_F(UAARepositoryTest, DisconnectsWithTheGivenAuthorizationOnly) {
  ASSERT_TRUE(repository_->DisconnectIAM("bearer uaa-token"));
  auto sent = platform_.LastRequest();
  EXPECT_EQ(sent.path, "/oauth/token/disconnect");
  // Comparing the whole list of values catches a second Authorization header, such as client
  // credentials added next to the caller's token.
  EXPECT_EQ(sent.HeaderValues("Authorization"), std::vector<std::string>{"bearer uaa-token"});
  EXPECT_EQ(sent.body, "");
  EXPECT_EQ(sent.Header("Content-Type"), "application/json");
}

TEST_F(UAARepositoryTest, MapsTheUaaErrors) {
  // The code invalid_token, spelled with an underscore, must not be mapped to kInvalidToken; it is
  // reported as a server error with its code and description.
  platform_.Route("POST", "/bad/oauth/token", FakeResponse(400, R"({"error":"invalid_token",
      "error_description":"underscore is another code"})"));
  platform_.Route("POST", "/plain/oauth/token", FakeResponse(401, "Unauthorized", "text/plain"));
  // The disconnect path lies below the same base as the token path, so both /plain cases use one
  // value of base.
  platform_.Route("POST", "/plain/oauth/token/disconnect",
                  FakeResponse(404, R"({"message":"no such user"})"));
  struct Case {
    std::string base;
    std::function<Status(UAARepository&)> call;
    ErrorKind kind;
    std::string message;
  };
  // Turns a call that returns a token into one that returns a Status, so token calls and
  // DisconnectIAM fit in one table. The error is passed on, since the loop checks its kind and
  // message. The inner lambda captures f by value because it outlives this call.
  auto token_call = [](std::function<Result<Token>(UAARepository&)> f) {
    return [f](UAARepository& r) -> Status {
      auto token = f(r);
      if (!token) return Fail(token.error());
      return {};
    };
  };
  // An empty base reaches the platform's own token service, while the other values are path
  // prefixes that select the canned replies above.
  const std::vector<Case> cases = {
      {"", token_call([](auto& r) { return r.RefreshToken("unknown"); }), ErrorKind::kInvalidToken,
       "Invalid token: Invalid refresh token (expired)"},
      {"", token_call([](auto& r) { return r.AuthenticatePassword("a", "wrong"); }),
       ErrorKind::kServer,
       "Remote server error. Status code: 401, error code: unauthorized, message: Bad "
       "credentials"},
      {"/bad", token_call([](auto& r) { return r.RefreshToken("x"); }), ErrorKind::kServer,
       "Remote server error. Status code: 400, error code: invalid_token, message: underscore "
       "is another code"},
      {"/plain", token_call([](auto& r) { return r.AuthenticateSSO("x"); }),
       ErrorKind::kErrorResponse,
       "Error response from server. Status code: 401; message: Unauthorized"},
      {"/plain", [](auto& r) { return r.DisconnectIAM("bearer t"); }, ErrorKind::kErrorResponse,
       "Error response from server. Status code: 404; message: {\"message\":\"no such user\"}"},
  };
  for (const auto& c : cases) {
    endpoint_ = platform_.https_url() + c.base;  // the client reads it at each request
    auto status = c.call(*repository_);
    ASSERT_FALSE(status) << c.message;
    EXPECT_EQ(status.error().kind(), c.kind);
    EXPECT_EQ(status.error().message(), c.message);
  }
}

}  // namespace
}  // namespace zt::sdk::authentication
