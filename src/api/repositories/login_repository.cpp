/*
 * Prepares a login: it fetches the authorization server's prompts, records the UAA endpoint, and
 * builds the identity token client from fixed or discovered endpoints. The prompt reply is decoded
 * into LoginResource and reduced by parsePrompts. A discovery reply is decoded into IAMInfo and
 * has to pass CheckTokenEndpoint before a token client is made from it. Both repositories borrow
 * the REST client.
 */
#include "api/repositories/login_repository.h"

#include <utility>

#include "api/repositories/repository_kit.h"
#include "runtime/i18n/i18n.h"
#include "sdk/authentication/iam_auth_repository.h"
#include "sdk/configuration/core_config/repository.h"
#include "sdk/rest/client.h"
#include "toolkit/json_record.h"
#include "toolkit/url.h"

namespace zt::api::models {

// Stands in the namespace of IAMInfo, where argument-dependent lookup can find it for that type.
void DescribeJson(toolkit::JsonFields& fields, IAMInfo& info) {
  fields.Field("token_endpoint", &info.TokenEndpoint)
      .Field("PasscodeEndpoint", &info.PasscodeEndpoint);
}

}  // namespace zt::api::models

namespace zt::api::repositories {
namespace {

// The server's prompt type names that zt knows.
const std::map<std::string, api::models::LoginPromptType>& PromptTypes() {
  // Built once, on the first call, and shared by later ones.
  static const std::map<std::string, api::models::LoginPromptType> types = {
      {"text", api::models::kLoginPromptTypeText},
      {"password", api::models::kLoginPromptTypePassword},
  };
  return types;
}

Error DiscoveryError(const std::string& reason) {
  return Error(runtime::i18n::T("Could not get IAM configuration: ") + reason);
}

// Identity credentials go only to an absolute URL with a host, over https, or over http
// when the identity endpoint itself was given as http.
Status CheckTokenEndpoint(std::string_view token_endpoint, std::string_view iam_endpoint) {
  auto url = toolkit::ParseUrl(token_endpoint);
  bool http_allowed = iam_endpoint.starts_with("http://");
  // Text that does not parse, a URL without a host such as "/identity/token", and any other scheme
  // all fall through to the same error.
  if (url && !url->host.empty() &&
      (url->scheme == "https" || (http_allowed && url->scheme == "http"))) {
    return {};
  }
  return Fail(DiscoveryError(
      runtime::i18n::T("the token endpoint '{{.Endpoint}}' is not an https URL with a host",
                       {{"Endpoint", std::string(token_endpoint)}})));
}

class loginRepository final : public LoginRepository {
 public:
  loginRepository(sdk::configuration::core_config::ReadWriter& config, const rest::Client& client)
      : config(&config), client(&client) {}

  Result<std::map<std::string, api::models::LoginPrompt>> GetLoginPromptsAndSaveUAAServerURL()
      override {
    std::string authorization = config->AuthenticationEndpoint();
    LoginResource reply;
    auto sent = client->Do(rest::GetRequest(authorization + "/login"), clients::DecodeInto(reply));
    if (!sent) return Fail(sent.error());
    auto uaa = reply.Links.find("uaa");
    // A "uaa" link that is present but empty counts as absent. The end() test must come first,
    // since the iterator may not be dereferenced there.
    config->SetUAAEndpoint(uaa != reply.Links.end() && !uaa->second.empty() ? uaa->second
                                                                            : authorization);
    return reply.parsePrompts();
  }

 private:
  sdk::configuration::core_config::ReadWriter* config;
  const rest::Client* client;
};

class iamRepositoryFactory final : public IAMRepositoryFactory {
 public:
  explicit iamRepositoryFactory(const rest::Client& client) : client(&client) {}

  Result<IAMRepositoryWithInfo> CreateIAMRepository(std::string_view iam_endpoint,
                                                    bool skip_discovery) override {
    api::models::IAMInfo info;
    if (skip_discovery) {
      // Both suffixes bring their own slash, so the endpoint is expected without a trailing one.
      info.TokenEndpoint = std::string(iam_endpoint) + "/identity/token";
      info.PasscodeEndpoint = std::string(iam_endpoint) + "/identity/passcode";
    } else {
      auto discovered = Discover(iam_endpoint);
      if (!discovered) return Fail(discovered.error());
      info = std::move(*discovered);
    }
    sdk::authentication::IAMConfig iam_config;
    // The token client is configured with the token endpoint alone; the passcode endpoint reaches
    // the caller through Info.
    iam_config.TokenEndpoint = info.TokenEndpoint;
    return IAMRepositoryWithInfo{info, sdk::authentication::NewIAMAuthRepository(
                                           std::move(iam_config), kit::BorrowedClient(*client))};
  }

 private:
  Result<api::models::IAMInfo> Discover(std::string_view iam_endpoint) {
    api::models::IAMInfo info;
    auto sent = client->Do(
        rest::GetRequest(std::string(iam_endpoint) + "/identity/.well-known/openid-configuration"),
        clients::DecodeInto(info));
    // Only the message of the client's error is kept, behind the discovery prefix.
    if (!sent) return Fail(DiscoveryError(sent.error().message()));
    // Comes before the passcode step, so that the scheme and host borrowed there belong to an
    // accepted URL.
    if (auto checked = CheckTokenEndpoint(info.TokenEndpoint, iam_endpoint); !checked) {
      return Fail(checked.error());
    }
    if (info.PasscodeEndpoint.empty()) {
      auto token = toolkit::ParseUrl(info.TokenEndpoint);
      // The token endpoint's own path is dropped: "/oidc/token" on some host gives
      // "/identity/passcode" on that host, with the same scheme.
      if (token) info.PasscodeEndpoint = token->scheme + "://" + token->host + "/identity/passcode";
    }
    return info;
  }

  const rest::Client* client;
};

}  // namespace

std::map<std::string, api::models::LoginPrompt> LoginResource::parsePrompts() const {
  std::map<std::string, api::models::LoginPrompt> prompts;
  for (const auto& [key, texts] : Prompts) {
    // The first two texts are indexed below, so a shorter entry is skipped to stay within the
    // vector.
    if (texts.size() < 2) continue;
    auto type = PromptTypes().find(texts[0]);
    // The texts {"text", "Email"} give the text type with the question "Email". With {"number",
    // "Pin"} the prompt is kept, its type empty, so the caller still sees the question.
    prompts[key] =
        api::models::LoginPrompt{type != PromptTypes().end() ? type->second : "", texts[1]};
  }
  return prompts;
}

void DescribeJson(toolkit::JsonFields& fields, LoginResource& resource) {
  fields.Field("prompts", &resource.Prompts).Field("links", &resource.Links);
}

std::unique_ptr<LoginRepository> NewLoginRepository(
    sdk::configuration::core_config::ReadWriter& config, const rest::Client& client) {
  return std::make_unique<loginRepository>(config, client);
}

std::unique_ptr<IAMRepositoryFactory> NewIAMRepositoryFactory(const rest::Client& client) {
  return std::make_unique<iamRepositoryFactory>(client);
}

}  // namespace zt::api::repositories
