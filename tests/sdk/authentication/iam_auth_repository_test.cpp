/*
 * Drives the IAM repository over HTTPS against a fake platform and checks both directions of the
 * exchange. Each call posts one form to the token endpoint, and the test reads it back through
 * LastRequest. A reply becomes a pair of tokens, IAM and UAA, whose claims are then decoded.
 * Failures are served from extra routes and compared by kind and full message, so a change of
 * wording breaks these tests too.
 */
#include "sdk/authentication/iam_auth_repository.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "sdk/configuration/core_config/token_info.h"
#include "sdk/http/http_fixture.h"

namespace zt::sdk::authentication {
namespace {

using ::testing::ElementsAre;
using ::testing::Pair;
using zt::testing::FakeIdentity;
using zt::testing::FakePlatform;
using zt::testing::FakeResponse;

// Gives each test its own platform that already serves identity tokens for identity_, and a
// repository pointed at it. The client sends a fixed User-Agent so that a test can see the default
// headers reach the request.
class IAMAuthRepositoryTest : public ::testing::Test {
 protected:
  IAMAuthRepositoryTest() {
    platform_.ServeIdentityTokens(identity_);
    repository_ = NewIAMAuthRepository(
        IAMConfig{platform_.https_url("iam") + "/identity/token"},
        std::make_shared<rest::Client>(http::testing::TrustingClient(),
                                       http::Header{{"User-Agent", "zt-test"}}));
  }

  // Declared before platform_, so it is destroyed after the platform that was set up from it.
  FakeIdentity identity_;
  FakePlatform platform_;
  std::unique_ptr<IAMAuthRepository> repository_;
};

TEST_F(IAMAuthRepositoryTest, SendsThePasswordGrantAsASortedForm) {
  auto tokens = repository_->AuthenticatePassword(identity_.username, identity_.password);
  ASSERT_TRUE(tokens) << tokens.error().message();
  auto sent = platform_.LastRequest();
  // The body is compared as text, which fixes the key order and the escaping: the comma becomes
  // %2C and the @ becomes %40. The empty uaa_client_secret is still sent as a key without a value.
  EXPECT_EQ(sent.body,
            "grant_type=password&password=secret-password&response_type=cloud_iam%2Cuaa&"
            "uaa_client_id=cf&uaa_client_secret=&username=user%40example.com");
  EXPECT_EQ(sent.Header("Authorization"), "Basic enQ6dnE=");
  EXPECT_EQ(sent.Header("Content-Type"), "application/x-www-form-urlencoded");
  EXPECT_EQ(sent.Header("Accept"), "application/json");
  EXPECT_EQ(sent.Header("User-Agent"), "zt-test");

  EXPECT_EQ(tokens->IAM.TokenType, "Bearer");
  EXPECT_EQ(tokens->IAM.RefreshToken, "iam-refresh-1");
  EXPECT_EQ(tokens->UAA.RefreshToken, "uaa-refresh-1");
  // The claims are read from the Authorization() value, so the reader has to cope with the token
  // type in front of the token.
  auto claims = configuration::core_config::NewIAMTokenInfo(tokens->IAM.Authorization());
  EXPECT_EQ(claims.IAMID, "iam-user-1");
  EXPECT_EQ(claims.Accounts.AccountID, "account-1");
  EXPECT_EQ(configuration::core_config::NewUAATokenInfo(tokens->UAA.Authorization()).Username,
            identity_.username);
}

TEST_F(IAMAuthRepositoryTest, SendsEachGrantsFields) {
  // The password login hands out iam-refresh-1, the refresh token that the later cases send.
  ASSERT_TRUE(repository_->AuthenticatePassword(identity_.username, identity_.password));
  std::string refresh = "iam-refresh-1";
  // The call is stored and run inside the loop, so that LastRequest, read right after it, belongs
  // to the same case.
  struct Case {
    std::function<Result<IAMTokens>()> call;
    std::vector<std::pair<std::string, std::string>> grant;
  };
  std::vector<Case> cases = {
      {[&] { return repository_->AuthenticateAPIKey("my-api-key"); },
       {{"apikey", "my-api-key"}, {"grant_type", "urn:qelt:params:oauth:grant-type:apikey"}}},
      {[&] { return repository_->AuthenticateSSO("one-time-code"); },
       {{"grant_type", "urn:qelt:params:oauth:grant-type:passcode"},
        {"passcode", "one-time-code"}}},
      {[&] { return repository_->RefreshToken(refresh); },
       {{"grant_type", "refresh_token"}, {"refresh_token", refresh}}},
      {[&] {
         // The second account is empty, yet the form must still carry uvd_account with an empty
         // value.
         return repository_->LinkAccounts(refresh, {"account-2", ""});
       },
       {{"bss_account", "account-2"},
        {"grant_type", "refresh_token"},
        {"refresh_token", refresh},
        {"uvd_account", ""}}},
  };
  for (auto& c : cases) {
    auto tokens = c.call();
    ASSERT_TRUE(tokens) << tokens.error().message();
    auto fields = platform_.LastRequest().FormFields();
    std::vector<std::pair<std::string, std::string>> grant;
    for (auto& field : fields) {
      // The search may match only at position 0, so uaa_client_id is dropped while uvd_account
      // stays. The dropped fields are covered by the password test. The rest keep their order, so
      // the comparison checks the sorting as well.
      if (field.first != "response_type" && field.first.rfind("uaa_client", 0) != 0) {
        grant.push_back(field);
      }
    }
    EXPECT_EQ(grant, c.grant);
  }
  auto linked = repository_->LinkAccounts(refresh, {"account-2", ""});
  EXPECT_EQ(
      configuration::core_config::NewIAMTokenInfo(linked->IAM.Authorization()).Accounts.AccountID,
      "account-2");
}

TEST_F(IAMAuthRepositoryTest, MapsTheServicesErrors) {
  // This reply has both a message and details. The expected text "Invalid token: expired" shows
  // that the details are preferred when present.
  platform_.Route("POST", "/details", FakeResponse(400, R"({"errorCode":"ZTNIM0407E",
      "errorMessage":"Provided refresh token is invalid","errorDetails":"expired"})"));
  platform_.Route("POST", "/html", FakeResponse(502, "<html>bad gateway</html>", "text/html"));
  // This is valid JSON but has no errorCode, so it is reported like the HTML page, with the status
  // and the raw body.
  platform_.Route("POST", "/no-code", FakeResponse(403, R"({"message":"forbidden"})"));
  // A success status alone is not enough: without an access token the call fails as a server error
  // with status 200 and an empty code.
  platform_.Route("POST", "/no-token", FakeResponse(200, R"({"token_type":"Bearer"})"));
  platform_.Route("POST", "/empty", FakeResponse(200, "", ""));
  auto client = std::make_shared<rest::Client>(http::testing::TrustingClient(), http::Header{});
  // The call takes the repository as a parameter because the loop builds a new one for each path.
  struct Case {
    std::string path;
    std::function<Result<IAMTokens>(IAMAuthRepository&)> call;
    ErrorKind kind;
    std::string message;
  };
  const std::vector<Case> cases = {
      {"/identity/token", [](auto& r) { return r.RefreshToken("unknown"); },
       ErrorKind::kInvalidToken, "Invalid token: Provided refresh token is invalid"},
      {"/details", [](auto& r) { return r.RefreshToken("x"); }, ErrorKind::kInvalidToken,
       "Invalid token: expired"},
      {"/identity/token", [](auto& r) { return r.AuthenticateAPIKey("wrong"); }, ErrorKind::kServer,
       "Remote server error. Status code: 400, error code: ZTNIM0415E, message: Provided API key "
       "could not be found"},
      {"/html", [](auto& r) { return r.AuthenticateSSO("x"); }, ErrorKind::kErrorResponse,
       "Error response from server. Status code: 502; message: <html>bad gateway</html>"},
      {"/no-code", [](auto& r) { return r.AuthenticateSSO("x"); }, ErrorKind::kErrorResponse,
       "Error response from server. Status code: 403; message: {\"message\":\"forbidden\"}"},
      {"/no-token", [](auto& r) { return r.AuthenticateSSO("x"); }, ErrorKind::kServer,
       "Remote server error. Status code: 200, error code: , message: the reply holds no access "
       "token"},
      {"/empty", [](auto& r) { return r.AuthenticateSSO("x"); }, ErrorKind::kGeneric,
       "empty response body"},
  };
  for (const auto& c : cases) {
    // The token endpoint is fixed in the configuration when the repository is made, so another
    // path needs another repository. The client can be shared.
    auto repository = NewIAMAuthRepository(IAMConfig{platform_.https_url() + c.path}, client);
    auto tokens = c.call(*repository);
    ASSERT_FALSE(tokens) << c.path;
    EXPECT_EQ(tokens.error().kind(), c.kind) << c.path;
    EXPECT_EQ(tokens.error().message(), c.message);
  }
  auto details = NewIAMAuthRepository(IAMConfig{platform_.https_url() + "/details"}, client)
                     ->RefreshToken("x");
  // A null result would mean the error is of another type, so this has to stop the test before the
  // next line reads through the pointer.
  ASSERT_NE(AsInvalidTokenError(details.error()), nullptr);
  EXPECT_EQ(AsInvalidTokenError(details.error())->Description, "expired");
}

TEST_F(IAMAuthRepositoryTest, TakesAReplyWithoutUaaTokenAsItIs) {
  // The reply has a UAA refresh token but no UAA access token. This is accepted: the missing value
  // stays empty, and the single token_type is applied to both tokens.
  platform_.Route("POST", "/partial", FakeResponse(200, R"({"access_token":"a",
      "refresh_token":"r","uaa_refresh_token":"ur","token_type":"bearer"})"));
  auto repository = NewIAMAuthRepository(
      IAMConfig{platform_.https_url() + "/partial"},
      std::make_shared<rest::Client>(http::testing::TrustingClient(), http::Header{}));
  auto tokens = repository->RefreshToken("r");
  ASSERT_TRUE(tokens) << tokens.error().message();
  EXPECT_EQ(tokens->UAA.AccessToken, "");
  EXPECT_EQ(tokens->UAA.RefreshToken, "ur");
  EXPECT_EQ(tokens->UAA.TokenType, "bearer");
  EXPECT_EQ(tokens->IAM.Authorization(), "bearer a");
}

TEST(Token, GivesTheAuthorizationValue) {
  // The outer parentheses are needed because the preprocessor does not treat braces as grouping
  // and would split the macro arguments at the commas.
  EXPECT_EQ((Token{"abc", "r", "bearer"}.Authorization()), "bearer abc");
  // Without a type there must be no leading space either.
  EXPECT_EQ((Token{"abc", "r", ""}.Authorization()), "abc");
  EXPECT_EQ(Token{}.Authorization(), "");
}

}  // namespace
}  // namespace zt::sdk::authentication
