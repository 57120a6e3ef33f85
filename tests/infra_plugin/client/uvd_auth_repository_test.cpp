// The login's remote steps against the fake platform over HTTPS: the token exchange at the
// identity service with its one renewal, and the infrastructure user login over XML-RPC.
#include "infra_plugin/client/uvd_auth_repository.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "infra_plugin/errors/errors.h"
#include "sdk/configuration/core_config/repository.h"
#include "sdk/http/http_fixture.h"
#include "sdk/plugin/plugin_context.h"
#include "sdk/rest/client.h"
#include "support/fake_infra_api.h"
#include "support/fake_platform.h"
#include "support/infra_calls.h"
#include "support/scoped_env.h"
#include "support/temp_dir.h"

namespace zt::infra_plugin::client {
namespace {

using zt::testing::FakeResponse;
using zt::testing::RecordedRequest;

// The user id 777 differs from the account numbers the tests pass in, so a check on it proves that
// the value came from the reply.
const char kTokenReply[] =
    R"({"uvd_token":"uvd-token-1","uvd_user_id":777,"token_type":"Bearer","expires_in":3600,)"
    R"("expiration":1600000000})";
// This error code is the one that sets off a token renewal; the tests use other codes to show that
// those do not.
const char kExpired[] = R"({"errorCode":"ZTNIM0402E","errorMessage":"The token expired"})";

// Wires a repository to a local fake platform. The identity endpoint, the stored tokens and the
// REST client all point at the fake, and the tests then look at the requests it recorded.
class UVDAuthRepositoryTest : public ::testing::Test {
 protected:
  // The fake API needs the platform, and the certificate variable needs the platform's CA file, so
  // platform_ has to be declared before both.
  UVDAuthRepositoryTest()
      : api_(platform_),
        ca_("SSL_CERT_FILE", platform_.ca_file()),
        endpoint_env_("ENV_SK_API_ENDPOINT", std::nullopt) {
    config_ = sdk::configuration::core_config::NewCoreConfigFromPath(
        dir_.Path("cf/config.json"), dir_.Path("config.json"), [](const Error&) {});
    config_->SetIAMEndpoint(platform_.https_url("iam"));
    // The stored pair is marked "old" and the renewal hands out a "new" one, so a request shows
    // which of the two it was built from.
    config_->SetIAMToken("Bearer old-access");
    config_->SetIAMRefreshToken("old-refresh");
    // The context and the repository work with this same client, which trusts the fake platform's
    // certificate.
    rest_ = std::make_shared<sdk::rest::Client>(sdk::http::testing::TrustingClient(),
                                                sdk::http::Header{});
    context_ = sdk::plugin::NewPluginContext(dir_.Path("plugins/skarneth"), *config_, rest_);
    repo_ = NewUVDAuthRepository(*context_, *rest_);
  }

  // The platform's token renewal: a new pair for the stored refresh token.
  void ServeRenewal(int status = 200) {
    // Counts the calls so that a test can tell one renewal from two. Any status but 200 answers
    // with an error body instead of a token pair.
    platform_.Route("POST", "/identity/token", [this, status](const RecordedRequest&) {
      ++renewals_;
      if (status != 200) return FakeResponse{status, R"({"errorCode":"ZTNIM0407E"})"};
      return FakeResponse{200, R"({"access_token":"new-access","refresh_token":"new-refresh",)"
                               R"("token_type":"Bearer","expires_in":3600})"};
    });
  }
  // Answers the token endpoint with the replies in turn, the last one again after them.
  void ServeTokens(std::vector<FakeResponse> replies, const std::string& path = "/oidc/token") {
    // The handler runs after this method has returned, so it keeps its own copy of the replies.
    // The position lives in answered_, which is not reset here: a test that serves a new list of
    // several replies has to set it to 0 first.
    platform_.Route("POST", path, [replies, this](const RecordedRequest&) {
      // With two replies, the calls get the indices 0, 1, 1 and so on. The list must hold at least
      // one reply, because size() - 1 wraps around on an empty one.
      std::size_t at = std::min(answered_++, replies.size() - 1);
      return replies[at];
    });
  }
  std::vector<RecordedRequest> TokenRequests(const std::string& path = "/oidc/token") {
    return platform_.RequestsTo("POST", path);
  }

  // The order of these members matters: each is built from ones above it, and destruction runs
  // backwards, so the repository goes before the context, client and platform it was made with.
  zt::testing::TempDir dir_;
  zt::testing::FakePlatform platform_;
  zt::testing::FakeInfraApi api_;
  zt::testing::ScopedEnv ca_, endpoint_env_;
  std::unique_ptr<sdk::configuration::core_config::ReadWriter> config_;
  std::shared_ptr<sdk::rest::Client> rest_;
  std::unique_ptr<sdk::plugin::PluginContext> context_;
  std::unique_ptr<UVDAuthRepository> repo_;
  // One counter serves every path given to ServeTokens, so requests to different token paths
  // advance it together.
  std::size_t answered_ = 0;
  int renewals_ = 0;
};

// The stored "Bearer old-access" is sent without its scheme, as a form field. The Authorization
// header carries a fixed Basic value, not the user's token.
TEST_F(UVDAuthRepositoryTest, ExchangesTheIAMTokenForAnInfrastructureToken) {
  ServeTokens({{200, kTokenReply}});
  auto token = repo_->AuthenticateIAMWithIAMToken(1234);
  ASSERT_TRUE(token) << token.error().message();
  EXPECT_EQ(token->Token, "uvd-token-1");
  EXPECT_EQ(token->UserId, 777);
  auto requests = TokenRequests();
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].Header("Authorization"), "Basic enQ6dnE=");
  EXPECT_EQ(requests[0].Header("Content-Type"), "application/x-www-form-urlencoded");
  // The fields are compared as a whole list, so an extra field or a changed order fails as well.
  EXPECT_EQ(requests[0].FormFields(), (std::vector<std::pair<std::string, std::string>>{
                                          {"access_token", "old-access"},
                                          {"grant_type", "urn:qelt:params:oauth:grant-type:derive"},
                                          {"response_type", "uvd_portal"},
                                          {"uvd_account", "1234"}}));
}

// Every kind of login goes to the same token path and differs only in the extra form fields. In
// the MFA call an empty factor is left out, and the question id 5 goes with its missing answer.
TEST_F(UVDAuthRepositoryTest, EachExchangeSendsItsFactors) {
  // One reply is enough for all cases, since the last one repeats.
  ServeTokens({{200, kTokenReply}});
  using Fields = std::vector<std::pair<std::string, std::string>>;
  struct Case {
    std::string name;
    // The call is stored, not made, so that it runs inside the loop after the earlier requests
    // have been cleared.
    std::function<Result<UVDToken>()> call;
    Fields factors;  // beside access_token, grant_type, response_type, uvd_account
  };
  const Case cases[] = {
      {"question",
       [&] { return repo_->AuthenticateIAMWith2FASecurityQuestion(1, 101, "blue"); },
       {{"securityQuestionAnswer", "blue"}, {"securityQuestionId", "101"}}},
      {"TOTP",
       [&] { return repo_->AuthenticateIAMWith2FATOTP(1, "123"); },
       {{"securityCode", "123"}, {"vendor", "TOTP"}}},
      {"VERISIGN",
       [&] { return repo_->AuthenticateIAMWith2FAVerisign(1, "123"); },
       {{"securityCode", "123"}, {"vendor", "VERISIGN"}}},
      {"phone",
       [&] { return repo_->AuthenticateIAMWith2FAPhoneFactor(1, "pt"); },
       {{"authenticationToken", "pt"}, {"vendor", "PHONE_FACTOR"}}},
      {"MFA, question without an answer, no vendor",
       [&] { return repo_->AuthenticateIAMWithMFA(1, 5, "", "9", "", ""); },
       {{"securityCode", "9"}}},
      {"MFA, everything",
       [&] { return repo_->AuthenticateIAMWithMFA(1, 5, "a", "9", "t", "X"); },
       {{"authenticationToken", "t"},
        {"securityCode", "9"},
        {"securityQuestionAnswer", "a"},
        {"securityQuestionId", "5"},
        {"vendor", "X"}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Without this, index 0 below would still be the request of the first case.
    platform_.ClearRequests();
    ASSERT_TRUE(c.call());
    Fields sent;
    for (const auto& field : TokenRequests()[0].FormFields()) {
      // These four fields go with every exchange, so only what is left tells the cases apart.
      if (field.first != "access_token" && field.first != "grant_type" &&
          field.first != "response_type" && field.first != "uvd_account") {
        sent.push_back(field);
      }
    }
    EXPECT_EQ(sent, c.factors);
  }
}

// The stored token must split at blanks into exactly two parts. "abc" gives one part and "Bearer a
// b" gives three, and in both cases the field is sent empty.
TEST_F(UVDAuthRepositoryTest, AccessTokenIsThePartAfterTheOneBlank) {
  ServeTokens({{200, kTokenReply}});
  for (const auto& [stored, sent] : std::vector<std::pair<std::string, std::string>>{
           {"Bearer abc", "abc"}, {"abc", ""}, {"Bearer a b", ""}}) {
    SCOPED_TRACE(stored);
    platform_.ClearRequests();
    config_->SetIAMToken(stored);
    // The fake accepts whatever token arrives, so the call succeeds and only the field sent is
    // under test.
    ASSERT_TRUE(repo_->AuthenticateIAMWithIAMToken(1));
    EXPECT_EQ(TokenRequests()[0].FormField("access_token"), sent);
  }
}

// A refusal with the expiry code leads to one renewal, after which the same exchange is sent again
// with the new access token.
TEST_F(UVDAuthRepositoryTest, AnExpiredTokenIsRenewedOnce) {
  ServeRenewal();
  ServeTokens({{400, kExpired}, {200, kTokenReply}});
  auto token = repo_->AuthenticateIAMWithIAMToken(1234);
  ASSERT_TRUE(token) << token.error().message();
  EXPECT_EQ(renewals_, 1);
  auto requests = TokenRequests();
  ASSERT_EQ(requests.size(), 2u);
  EXPECT_EQ(requests[1].FormField("access_token"), "new-access");
  // The new pair is stored, with the token type in front of the access token, so later calls start
  // from it.
  EXPECT_EQ(config_->IAMToken(), "Bearer new-access");
  EXPECT_EQ(config_->IAMRefreshToken(), "new-refresh");

  // Refused twice: one renewal, and the second refusal is the answer.
  answered_ = 0;
  renewals_ = 0;
  platform_.ClearRequests();
  // The single refusal repeats, so the request after the renewal is refused too. Two requests and
  // one renewal show that the exchange does not go round in a loop.
  ServeTokens({{400, kExpired}});
  auto refused = repo_->AuthenticateIAMWithIAMToken(1234);
  ASSERT_FALSE(refused);
  EXPECT_EQ(renewals_, 1);
  EXPECT_EQ(TokenRequests().size(), 2u);
  // The next line dereferences this pointer, so a null has to end the test here.
  ASSERT_NE(errors::AsUVDError(refused.error()), nullptr);
  EXPECT_EQ(errors::AsUVDError(refused.error())->ErrorCode, "ZTNIM0402E");
}

// When the renewal itself is refused, the exchange is not tried again and the stored token keeps
// its old value.
TEST_F(UVDAuthRepositoryTest, AFailedRenewalEndsTheExchange) {
  ServeRenewal(400);
  ServeTokens({{400, kExpired}});
  auto refused = repo_->AuthenticateIAMWithIAMToken(1);
  ASSERT_FALSE(refused);
  // Only the first line of the message is fixed here; what follows it is left open.
  EXPECT_TRUE(refused.error().message().starts_with("Failed to refresh IAM token.\n"))
      << refused.error().message();
  EXPECT_EQ(TokenRequests().size(), 1u);
  EXPECT_EQ(config_->IAMToken(), "Bearer old-access");
}

// Each reply must turn into an error with a readable message. The last column says whether
// AsUVDError finds a structured error in it, which needs an error code in the reply.
TEST_F(UVDAuthRepositoryTest, RefusalsAndOddRepliesAreErrors) {
  struct Case {
    std::string name;
    FakeResponse reply;
    std::string message;
    bool uvd_error;
  };
  // For a requirement, the message is built from its own code and error text, not from the outer
  // "ZTNIM0400E" and "More". A reply without a code is quoted whole, whether JSON or HTML. A
  // status of 200 without a token is a failure too.
  const Case cases[] = {
      {"a requirement",
       {400,
        R"({"errorCode":"ZTNIM0400E","errorMessage":"More","requirements":)"
        R"({"code":"Skarneth_Exception_User_Customer_External_Binding_TotpAuthenticationRequired","error":"TOTP"}})"},
       "Skarneth_Exception_User_Customer_External_Binding_TotpAuthenticationRequired TOTP",
       true},
      {"a refusal without a code",
       {401, R"({"message":"no"})"},
       "Error response from server. Status code: 401; message: {\"message\":\"no\"}",
       false},
      {"HTML",
       {502, "<html>bad gateway</html>", "text/html"},
       "Error response from server. Status code: 502; message: <html>bad gateway</html>",
       false},
      {"a token reply without a token",
       {200, R"({"token_type":"Bearer"})"},
       "The identity service sent no infrastructure token.",
       false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    answered_ = 0;
    // Each case sets the handler for the same path again, so its own reply is the one served.
    ServeTokens({c.reply});
    auto refused = repo_->AuthenticateIAMWithIAMToken(1);
    ASSERT_FALSE(refused);
    EXPECT_EQ(refused.error().message(), c.message);
    EXPECT_EQ(errors::AsUVDError(refused.error()) != nullptr, c.uvd_error);
  }
}

// Starting a phone login sends the refresh token, not the access token. An expiry refusal allows
// one renewal and one more attempt.
TEST_F(UVDAuthRepositoryTest, PhoneInitiationIsSentAtMostTwice) {
  ServeRenewal();
  // Both paths share the reply counter, so a stray request to this one would also shift the
  // initiation replies.
  ServeTokens({{400, kExpired}}, "/oidc/token");
  ServeTokens({{400, kExpired}, {200, R"({"authenticationToken":"phone-1"})"}},
              "/oidc/token/initiate");
  auto token = repo_->InitIAMPhoneAuthentication(42);
  ASSERT_TRUE(token) << token.error().message();
  EXPECT_EQ(token->Token, "phone-1");
  auto initiations = TokenRequests("/oidc/token/initiate");
  ASSERT_EQ(initiations.size(), 2u);
  EXPECT_EQ(initiations[0].FormField("refresh_token"), "old-refresh");
  // The second attempt reads the refresh token again after the renewal; repeating the first form
  // would send the replaced one.
  EXPECT_EQ(initiations[1].FormField("refresh_token"), "new-refresh");
  EXPECT_EQ(initiations[0].FormField("vendor"), "PHONE_FACTOR");
  EXPECT_EQ(initiations[0].FormField("grant_type"), "refresh_token");
  EXPECT_EQ(renewals_, 1);

  answered_ = 0;
  platform_.ClearRequests();
  // Another error code causes no renewal, so a single request goes out and the refusal is returned
  // as code and text with a line break at the end.
  ServeTokens({{400, R"({"errorCode":"ZTNIM0500E","errorMessage":"No phone"})"}},
              "/oidc/token/initiate");
  auto refused = repo_->InitIAMPhoneAuthentication(42);
  ASSERT_FALSE(refused);
  EXPECT_EQ(refused.error().message(), "ZTNIM0500E No phone\n");
  EXPECT_EQ(TokenRequests("/oidc/token/initiate").size(), 1u);
}

// A key must have exactly 64 characters. Lengths of 63 and 65 sit just outside that limit and are
// refused before anything is sent.
TEST_F(UVDAuthRepositoryTest, AnAPIKeyIsCheckedAsItIs) {
  for (std::size_t length : {63u, 65u}) {
    auto refused =
        repo_->AuthenticateSKWithAPIKey(api_.rest_endpoint(), "u1", std::string(length, 'k'));
    ASSERT_FALSE(refused);
    EXPECT_EQ(refused.error().message(), "Invalid API key");
  }
  // Checked before the accepted key below, whose login does reach the platform.
  EXPECT_EQ(platform_.RequestCount(), 0u);
  api_.Rest("GET", "Skarneth_Account/getCurrentUser.json", {200, R"({"id":1})"});
  const std::string key(64, 'k');
  auto checked = repo_->AuthenticateSKWithAPIKey(api_.rest_endpoint(), "u1", key);
  ASSERT_TRUE(checked) << checked.error().message();
  // The key that was given comes back unchanged once the current-user call has accepted it.
  EXPECT_EQ(*checked, key);
  // The key is fine here, but without a user name no session can be built, so the error is the one
  // that asks for initialisation.
  auto empty_user = repo_->AuthenticateSKWithAPIKey(api_.rest_endpoint(), "", key);
  ASSERT_FALSE(empty_user);
  EXPECT_EQ(empty_user.error().message(), errors::ErrInitRequired().message());
}

// The hash and user id in this reply authenticate the calls that follow the portal login.
const char kPortalToken[] =
    "<struct><member><name>hash</name><value>portal-hash</value></member>"
    "<member><name>userId</name><value><int>55</int></value></member></struct>";
// The list holds two keys, which lets a test see that the first one is taken.
const char kOneKey[] =
    "<array><data><value><struct><member><name>authenticationKey</name><value>first-key</value>"
    "</member></struct></value><value><struct><member><name>authenticationKey</name>"
    "<value>second-key</value></member></struct></value></data></array>";

// The login takes two calls: the portal login token is fetched with the user name and password,
// then the user's API keys are listed with it. The result is a stored key, not the portal token.
TEST_F(UVDAuthRepositoryTest, APasswordLoginEndsInTheUsersFirstKey) {
  api_.XmlRpcValue("Skarneth_User_Customer", "getPortalLoginToken", kPortalToken);
  api_.XmlRpcValue("Skarneth_User_Customer", "getApiAuthenticationKeys", kOneKey);
  auto key = repo_->AuthenticateSKWithPassword(api_.rest_endpoint(), "u1", "pw");
  ASSERT_TRUE(key) << key.error().message();
  EXPECT_EQ(*key, "first-key");
  auto calls = api_.XmlRpcCalls();
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[0].method, "getPortalLoginToken");
  // The caller passes the REST endpoint, yet the login goes to the XML-RPC path.
  EXPECT_EQ(calls[0].request.path, "/xmlrpc/v3.1/Skarneth_User_Customer");
  // The two nulls stand in the last places of the argument list, since a password login has no
  // further factors to send.
  EXPECT_EQ(calls[0].params, (std::vector<nlohmann::ordered_json>{"u1", "pw", nullptr, nullptr}));
  EXPECT_EQ(calls[1].method, "getApiAuthenticationKeys");
  // The second call is authenticated by the values of the portal token, 55 and "portal-hash", in
  // its headers.
  EXPECT_EQ(calls[1].headers["authenticate"]["userId"], 55);
  EXPECT_EQ(calls[1].headers["authenticate"]["authToken"], "portal-hash");
}

// An empty key list is no error: a third call adds a key, and that new key is the result.
TEST_F(UVDAuthRepositoryTest, AUserWithoutKeysGetsANewOne) {
  api_.XmlRpcValue("Skarneth_User_Customer", "performExternalAuthentication", kPortalToken);
  api_.XmlRpcValue("Skarneth_User_Customer", "getApiAuthenticationKeys",
                   "<array><data></data></array>");
  api_.XmlRpcValue("Skarneth_User_Customer", "addApiAuthenticationKey", "<string>new-key</string>");
  auto key = repo_->AuthenticateSKWith2FATOTP(api_.rest_endpoint(), "u1", "pw", "123456");
  ASSERT_TRUE(key) << key.error().message();
  EXPECT_EQ(*key, "new-key");
  auto calls = api_.XmlRpcCalls();
  ASSERT_EQ(calls.size(), 3u);
  // A second factor travels inside one structure as the first argument, with the vendor and type
  // name that tell the service how to read it.
  EXPECT_EQ(calls[0].params[0]["securityCode"], "123456");
  EXPECT_EQ(calls[0].params[0]["vendor"], "TOTP");
  EXPECT_EQ(calls[0].params[0]["complexType"],
            "Skarneth_Container_User_Customer_External_Binding_Totp");
  // The TOTP login leaves out fields it does not use, unlike the MFA login, which sends them
  // empty.
  EXPECT_FALSE(calls[0].params[0].contains("authenticationToken"));
  EXPECT_EQ(calls[2].method, "addApiAuthenticationKey");
}

// Vendor names are case-sensitive, so "totp" is refused before any call is made.
TEST_F(UVDAuthRepositoryTest, MFAChecksItsVendorAndSendsEveryFactor) {
  auto refused =
      repo_->AuthenticateSKWithMFA(api_.rest_endpoint(), "u1", "pw", 101, "a", "1", "", "totp");
  ASSERT_FALSE(refused);
  EXPECT_EQ(refused.error().message(), "Unsupported authentication type");
  EXPECT_TRUE(api_.XmlRpcCalls().empty());

  // With PHONE_FACTOR the login asks for the status of an authentication already started, so it
  // calls a different method from the TOTP login.
  api_.XmlRpcValue("Skarneth_User_Customer", "checkExternalAuthenticationStatus", kPortalToken);
  api_.XmlRpcValue("Skarneth_User_Customer", "getApiAuthenticationKeys", kOneKey);
  ASSERT_TRUE(repo_->AuthenticateSKWithMFA(api_.rest_endpoint(), "u1", "pw", 0, "", "", "pt",
                                           "PHONE_FACTOR"));
  auto binding = api_.XmlRpcCalls()[0].params[0];
  EXPECT_EQ(api_.XmlRpcCalls()[0].method, "checkExternalAuthenticationStatus");
  // Unused factors are sent as 0 or empty text rather than dropped, whereas the MFA exchange at
  // the identity service omits them.
  EXPECT_EQ(binding["securityQuestionId"], 0);
  EXPECT_EQ(binding["securityQuestionAnswer"], "");
  EXPECT_EQ(binding["securityCode"], "");
  EXPECT_EQ(binding["authenticationToken"], "pt");
}

// The reply has a user id but no hash, so the following calls could not be authenticated. The
// login stops after one call and no keys are requested.
TEST_F(UVDAuthRepositoryTest, AnIncompletePortalTokenSendsNothingMore) {
  api_.XmlRpcValue("Skarneth_User_Customer", "getPortalLoginToken",
                   "<struct><member><name>userId</name><value><int>55</int></value></member>"
                   "</struct>");
  auto refused = repo_->AuthenticateSKWithPassword(api_.rest_endpoint(), "u1", "pw");
  ASSERT_FALSE(refused);
  EXPECT_EQ(refused.error().message(), "Invalid Portal Login Token");
  EXPECT_EQ(api_.XmlRpcCalls().size(), 1u);
}

// The message starts with the exception name and a colon, so a caller can recognise from it which
// further factor is wanted.
TEST_F(UVDAuthRepositoryTest, TheExceptionOfARefusedLoginComesBackUnchanged) {
  api_.XmlRpcFault(
      "Skarneth_User_Customer", "getPortalLoginToken",
      "<string>Skarneth_Exception_User_Customer_InvalidSecurityQuestionAnswer</string>",
      "Answer a security question");
  auto refused = repo_->AuthenticateSKWithPassword(api_.rest_endpoint(), "u1", "pw");
  ASSERT_FALSE(refused);
  EXPECT_TRUE(refused.error().message().starts_with(
      "Skarneth_Exception_User_Customer_InvalidSecurityQuestionAnswer:"))
      << refused.error().message();
  // The same repository can go on after the refusal. Starting a phone login returns the service's
  // text as the token, with no key lookup after it.
  api_.XmlRpcValue("Skarneth_User_Customer", "initiateExternalAuthentication",
                   "<string>phone-token</string>");
  auto phone = repo_->InitSKPhoneAuthentication(api_.rest_endpoint(), "u1", "pw");
  ASSERT_TRUE(phone) << phone.error().message();
  EXPECT_EQ(*phone, "phone-token");
}

}  // namespace
}  // namespace zt::infra_plugin::client
