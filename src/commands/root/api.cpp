/*
 * Shows, stores or removes the API endpoint, and holds the endpoint setup that other commands can
 * call. Run takes one of three paths: --unset clears, no argument shows, and an argument goes to
 * SetAPIEndpoint. That function normalises the text, writes endpoint and SSL choice to the config
 * and only then refreshes, since Refresh is handed neither of them; a failed refresh therefore has
 * to undo what was written. The SSL choice lives both in the config and in the shared HTTP client,
 * and setSSLDisabled keeps the two in step.
 */
#include "commands/root/api.h"

#include "api/config_refresher/api_config_refresher.h"
#include "api/repositories/region_repository.h"
#include "api/repositories/repository_locator.h"
#include "commands/requirements.h"
#include "commands/root/version_check.h"
#include "commands/shared_services.h"
#include "runtime/error_kinds/errors.h"
#include "runtime/http_clients/http_client.h"
#include "runtime/i18n/i18n.h"
#include "sdk/configuration/core_config/repository.h"
#include "sdk/rest/client.h"
#include "sdk/terminal/color.h"
#include "sdk/terminal/ui.h"
#include "toolkit/product.h"
#include "toolkit/text.h"
#include "toolkit/url.h"

namespace zt::commands::root {
namespace {

using sdk::terminal::CommandColor;
using sdk::terminal::EntityNameColor;

// "host:port" or "host:port/path" typed without "//": the text after the first colon is
// digits up to its end or a "/". A URL parser would take the host for a scheme.
bool IsHostWithPort(std::string_view text) {
  if (text.find("//") != std::string_view::npos) return false;
  std::size_t colon = text.find(':');
  // ":8080" has a port but no host, so it is left to the URL parser.
  if (colon == std::string_view::npos || colon == 0) return false;
  // "localhost:8080/v2" passes because the digits end at the "/", while "mailto:me" fails at the
  // "m". An empty port passes as well: in "host:" there is no character left to refuse.
  for (std::size_t i = colon + 1; i < text.size() && text[i] != '/'; ++i) {
    if (!toolkit::IsASCIIDigit(text[i])) return false;
  }
  return true;
}

void setSSLDisabled(SharedServices& services, bool disabled) {
  auto& config = services.Config();
  // An unchanged choice keeps the present client. On a change the config is written first, because
  // the new client is built from it.
  if (config.IsSSLDisabled() == disabled) return;
  config.SetSSLDisabled(disabled);
  // Every later request of this run, by any repository sharing the client, follows the
  // new choice.
  services.RESTClient()->SetHTTPClient(runtime::http_clients::NewHTTPClient(config));
}

void showAPIEndpoint(SharedServices& services) {
  auto& config = services.Config();
  auto& ui = services.UI();
  std::string endpoint = config.APIEndpoint();
  if (!endpoint.empty()) {
    ui.Say(runtime::i18n::T("API endpoint: {{.APIEndpoint}} (CF API version: {{.APIVersion}})",
                            {{"APIEndpoint", EntityNameColor(endpoint)},
                             {"APIVersion", EntityNameColor(config.APIVersion())}}));
    return;
  }
  ui.Say(runtime::i18n::T("No api endpoint set. Use '{{.Command}}' to set an endpoint",
                          {{"Command", CommandColor(toolkit::CLIName() + " api")}}));
  auto regions = services.Locator().RegionRepository().PublicRegions();
  // The region list is an extra to the message already shown, so a failure to fetch it is dropped
  // and the command still succeeds.
  if (!regions) return;
  ui.Say("");
  PrintRegions(ui, *regions);
}

void unsetAPIEndpoint(SharedServices& services) {
  auto& ui = services.UI();
  ui.Say(runtime::i18n::T("Unsetting api endpoint..."));
  services.Config().ClearAPIInfo();
  ui.Ok();
  ui.Say(runtime::i18n::T("\nNo api endpoint set."));
}

class Api final : public Command {
 public:
  explicit Api(SharedServices& services) : services_(services) {}

  Status Run(cmdline::Context& context) override {
    // Tested first, so --unset wins over an endpoint given in the same call, which is then
    // ignored.
    if (context.Bool("unset")) {
      unsetAPIEndpoint(services_);
      return {};
    }
    // With no endpoint, --skip-ssl-validation has no effect: this path only shows what is stored.
    if (context.NArg() == 0) {
      showAPIEndpoint(services_);
      return {};
    }
    auto& ui = services_.UI();
    const std::string endpoint = context.Arg(0);
    ui.Say(runtime::i18n::T("Setting api endpoint to {{.APIEndpoint}}...",
                            {{"APIEndpoint", endpoint}}));
    if (auto status = SetAPIEndpoint(services_, endpoint, context.Bool("skip-ssl-validation"));
        !status) {
      return status;
    }
    ui.Ok();
    ui.Say("");
    showAPIEndpoint(services_);
    if (!services_.Config().IsLoggedIn()) {
      ui.Say(NotLoggedInText());
    }
    // Advisory: whatever the check comes to, the endpoint is set.
    (void)CheckCLIVersion(services_.Config(), ui, services_.Locator().CLIInfoRepository());
    return {};
  }

 private:
  SharedServices& services_;
};

}  // namespace

constexpr runtime::command_registry::FlagDefinition kApiFlags[] = {
    {.Name = "unset",
     .Kind = cmdline::FlagKind::kBool,
     .Usage = "Remove all api endpoint targeting"},
    {.Name = "skip-ssl-validation",
     .Kind = cmdline::FlagKind::kBool,
     .Usage = "Bypass SSL validation of HTTP requests. This option is not recommended"},
};

constexpr CommandDefinition kApi = {
    .Metadata = {.Name = "api",
                 .Description = "Set or view target API endpoint",
                 .Usage = "${COMMAND_NAME} api [API_ENDPOINT] [--unset] [--skip-ssl-validation]",
                 .Flags = kApiFlags},
    .Make = &Make<Api>,
};

Result<std::string> NormalizeAPIEndpoint(std::string_view endpoint) {
  auto url = toolkit::ParseUrl(endpoint);
  if (IsHostWithPort(endpoint) || (url && url->scheme.empty() && !url->has_authority)) {
    // Typed without a scheme: the text is the host and what follows it.
    url = toolkit::ParseUrl("https://" + std::string(endpoint));
  } else if (url && url->scheme.empty()) {
    url->scheme = "https";  // "//host/path"
  }
  if (!url) {
    // Name the text as typed, not with the scheme put in front of it.
    std::string shown = "\"" + std::string(endpoint) + "\"";
    return Fail(toolkit::ReplaceAll(url.error().message(),
                                    "\"https://" + std::string(endpoint) + "\"", shown),
                ErrorKind::kParse);
  }
  if (url->host.empty()) {
    return Fail("parse \"" + std::string(endpoint) + "\": no host in API endpoint",
                ErrorKind::kParse);
  }
  std::string normalized = url->String();
  if (normalized.ends_with('/')) normalized.pop_back();
  return normalized;
}

Status SetAPIEndpoint(SharedServices& services, std::string_view endpoint,
                      bool skip_ssl_validation) {
  auto normalized = NormalizeAPIEndpoint(endpoint);
  if (!normalized) return Fail(normalized.error());
  auto& config = services.Config();
  // Has to come before the new endpoint is stored; afterwards the two would be equal and the
  // session of the old endpoint would be kept for the new one.
  if (*normalized != config.APIEndpoint()) config.ClearSession();
  config.SetAPIEndpoint(*normalized);
  // Applied in both directions: setting an endpoint without the skip flag turns validation on
  // again after an earlier call had turned it off.
  setSSLDisabled(services, skip_ssl_validation);

  auto refreshed = services.Refresher().Refresh();
  if (!refreshed) {
    // The endpoint in use before this call is not brought back, so after a failure the user has to
    // set one again.
    config.ClearAPIInfo();
    setSSLDisabled(services, false);
    // Only an error carrying this detail gets the tip, since skipping validation helps with no
    // other failure; the rest are passed on as they are.
    if (const auto* cert = refreshed.error().Detail<runtime::error_kinds::InvalidSSLCert>()) {
      std::string tip = runtime::i18n::T(
          "TIP: Use '{{.Command}}' to continue with an insecure API endpoint",
          {{"Command", CommandColor(toolkit::CLIName() + " api --skip-ssl-validation")}});
      return Fail(runtime::i18n::T("Invalid SSL Cert for {{.URL}}\n{{.TipMessage}}",
                                   {{"URL", cert->URL}, {"TipMessage", tip}}));
    }
    return Fail(refreshed.error());
  }
  // A refresh can succeed and still bring a warning, which is shown without changing the
  // successful status.
  if (refreshed->warning) {
    services.UI().Say(sdk::terminal::WarningColor(runtime::i18n::T("Warning: ") +
                                                  refreshed->warning->Warn() + "\n"));
  }
  return {};
}

void PrintRegions(sdk::terminal::UI& ui, const std::vector<api::models::Region>& regions) {
  ui.Say(runtime::i18n::T("Available public api endpoints are:"));
  auto table = ui.Table({runtime::i18n::T("Region"), runtime::i18n::T("API Endpoint")});
  for (const auto& region : regions) table->Add({region.Name, region.APIEndpoint});
  table->Print();
}

}  // namespace zt::commands::root
