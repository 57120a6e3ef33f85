/*
 * Supplies API clients with tokens that live in the shared configuration; the providers keep no
 * copy of their own. GetToken returns what is stored, while RefreshToken trades the stored refresh
 * token for a new one, writes the reply back and returns the stored result. The strategy provider
 * owns one provider of each kind and forwards to one of them. Since all of them work on the same
 * configuration, a refresh through one is seen by the others.
 */
#include "api/clients/token_providers.h"

#include <string>
#include <utility>

#include "sdk/authentication/iam_auth_repository.h"
#include "sdk/authentication/uaa_repository.h"
#include "sdk/configuration/core_config/repository.h"

namespace zt::api::clients {
namespace {

namespace auth = sdk::authentication;
using sdk::configuration::core_config::ReadWriter;

// The token clients hold their REST client by shared pointer; this one lives as long as
// the API client that lends it, beyond the one refresh it is used for.
std::shared_ptr<const rest::Client> Borrowed(const rest::Client& client) {
  // Aliasing an empty shared pointer gives one that points at the client but owns nothing, so
  // dropping the last copy does not delete the client.
  return std::shared_ptr<const rest::Client>(std::shared_ptr<const rest::Client>(), &client);
}

class UAATokenProvider final : public TokenProvider {
 public:
  explicit UAATokenProvider(ReadWriter& config) : config_(&config) {}

  Result<std::string> GetToken(const rest::Client&) override { return config_->UAAToken(); }

  // A failed refresh returns before any setter runs, so this method leaves the stored pair as it
  // was.
  Result<std::string> RefreshToken(const rest::Client& client) override {
    auto token = auth::NewUAARepository(*config_, Borrowed(client))
                     ->RefreshToken(config_->UAARefreshToken());
    if (!token) return Fail(token.error());
    config_->SetUAAToken(token->Authorization());
    // A reply without a new refresh token leaves the stored one usable for the next refresh.
    if (!token->RefreshToken.empty()) config_->SetUAARefreshToken(token->RefreshToken);
    // Reads the value back, so the caller gets exactly what the next GetToken will give.
    return config_->UAAToken();
  }

 private:
  ReadWriter* config_;
};

class IAMTokenProvider final : public TokenProvider {
 public:
  explicit IAMTokenProvider(ReadWriter& config) : config_(&config) {}

  Result<std::string> GetToken(const rest::Client&) override { return config_->IAMToken(); }

  Result<std::string> RefreshToken(const rest::Client& client) override {
    auth::IAMConfig iam;
    // The token URL is put together on each refresh, so a changed identity endpoint takes effect
    // at once. The path is simply appended to the stored text.
    iam.TokenEndpoint = config_->IAMEndpoint() + "/identity/token";
    auto tokens = auth::NewIAMAuthRepository(std::move(iam), Borrowed(client))
                      ->RefreshToken(config_->IAMRefreshToken());
    if (!tokens) return Fail(tokens.error());
    // The UAA token issued along with it is not stored.
    config_->SetIAMToken(tokens->IAM.Authorization());
    // As with the UAA pair, an empty refresh token in the reply must not overwrite the stored one.
    if (!tokens->IAM.RefreshToken.empty()) config_->SetIAMRefreshToken(tokens->IAM.RefreshToken);
    return config_->IAMToken();
  }

 private:
  ReadWriter* config_;
};

class TokenProviderStrategy final : public TokenProvider {
 public:
  explicit TokenProviderStrategy(ReadWriter& config)
      : config_(&config), uaa_(config), iam_(config) {}

  Result<std::string> GetToken(const rest::Client& client) override {
    return getProvider().GetToken(client);
  }
  Result<std::string> RefreshToken(const rest::Client& client) override {
    return getProvider().RefreshToken(client);
  }

 private:
  // A non-empty IAM token selects the IAM provider. Because the choice is made per call, a refresh
  // goes by what is stored at that moment, not by what an earlier GetToken returned. The reference
  // points into this object and must not outlive it.
  TokenProvider& getProvider() {
    if (!config_->IAMToken().empty()) return iam_;
    return uaa_;
  }

  ReadWriter* config_;
  UAATokenProvider uaa_;
  IAMTokenProvider iam_;
};

}  // namespace

std::shared_ptr<TokenProvider> NewUAATokenProvider(ReadWriter& config) {
  return std::make_shared<UAATokenProvider>(config);
}

std::shared_ptr<TokenProvider> NewIAMTokenProvider(ReadWriter& config) {
  return std::make_shared<IAMTokenProvider>(config);
}

std::shared_ptr<TokenProvider> NewTokenProviderStrategy(ReadWriter& config) {
  return std::make_shared<TokenProviderStrategy>(config);
}

}  // namespace zt::api::clients
