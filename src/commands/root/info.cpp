/*
 * Gathers what the targeted endpoint says about itself and prints it as one two-column table. Two
 * lookups run first and in turn: a refresh, whose returned config feeds most rows, then a query
 * for the CLI release versions. If either fails, the command ends with that error and no table is
 * printed. The KVRP endpoint alone is asked of an endpoint locator built over the shared
 * configuration, not read from the refresh result.
 */
#include "commands/root/info.h"

#include <string>

#include "api/config_refresher/api_config_refresher.h"
#include "api/endpoints/endpoint_locator.h"
#include "api/repositories/cli_info_repository.h"
#include "api/repositories/repository_locator.h"
#include "commands/requirements.h"
#include "commands/shared_services.h"
#include "runtime/i18n/i18n.h"
#include "sdk/configuration/core_config/repository.h"
#include "sdk/terminal/ui.h"

namespace zt::commands::root {
namespace {

// One label/value row; a value the endpoint does not report shows as "null".
void addField(sdk::terminal::Table& table, const std::string& label, const std::string& value) {
  table.Add({label, value.empty() ? "null" : value});
}

// Holds only a reference to the shared services, which must therefore outlive the command.
class Info final : public Command {
 public:
  explicit Info(SharedServices& services) : services_(services) {}

  Status Run(cmdline::Context&) override {
    auto& ui = services_.UI();
    ui.Say(runtime::i18n::T("Listing cloud info..."));
    auto refreshed = services_.Refresher().Refresh();
    if (!refreshed)
      return Fail(runtime::i18n::T("Unable to query API info: ") + refreshed.error().message());
    auto cli_info = services_.Locator().CLIInfoRepository().GetCLIInfo();
    if (!cli_info)
      return Fail(runtime::i18n::T("Unable to query CLI info: ") + cli_info.error().message());

    const api::models::CCInfo& cc = refreshed->config.CCInfo;
    const api::models::KVRPInfo& kvrp = refreshed->config.KVRPInfo;
    auto table = ui.Table({"", ""});
    addField(*table, runtime::i18n::T("Name:"), cc.Name);
    addField(*table, runtime::i18n::T("Description:"), cc.Description);
    addField(*table, runtime::i18n::T("Build:"), cc.Build);
    addField(*table, runtime::i18n::T("Support:"), cc.Support);
    // This value is a number, so its text is never empty and the row cannot fall back to "null"; a
    // version of 0 is shown as a number.
    addField(*table, runtime::i18n::T("Version:"), std::to_string(cc.Version));
    addField(*table, runtime::i18n::T("CC API version:"), cc.APIVersion);
    // The IAM endpoint wins when it is reported. Otherwise the UAA endpoint stands in, and the
    // same address then appears in this row and the next.
    addField(*table, runtime::i18n::T("Authentication endpoint:"),
             kvrp.IAMEndpoint.empty() ? cc.UAAEndpoint : kvrp.IAMEndpoint);
    addField(*table, runtime::i18n::T("UAA endpoint:"), cc.UAAEndpoint);
    addField(*table, runtime::i18n::T("SSH endpoint:"), cc.SSHEndpoint);
    addField(*table, runtime::i18n::T("SSH host key fingerprint:"), cc.SSHHostKeyFingerprint);
    addField(*table, runtime::i18n::T("SSH oauth client:"), cc.SSHOauthClient);
    addField(*table, runtime::i18n::T("Routing endpoint:"), cc.RoutingEndpoint);
    addField(*table, runtime::i18n::T("Logging endpoint:"), cc.LoggregatorEndpoint);
    addField(*table, runtime::i18n::T("Doppler logging endpoint:"), cc.DopplerEndpoint);
    addField(*table, runtime::i18n::T("KVRP endpoint:"), kvrpEndpoint());
    addField(*table, runtime::i18n::T("Console endpoint:"), kvrp.ConsoleEndpoint);
    addField(*table, runtime::i18n::T("Region:"), refreshed->config.Region.Name);
    addField(*table, runtime::i18n::T("Min CLI version:"), cli_info->MinVersion);
    addField(*table, runtime::i18n::T("Min recommended CLI version:"),
             cli_info->MinRecommendedVersion);
    addField(*table, runtime::i18n::T("Latest CLI version:"), cli_info->LatestVersion);
    table->Print();
    return {};
  }

 private:
  std::string kvrpEndpoint() {
    return api::endpoints::NewEndpointLocator(services_.Config())->KVRPEndpoint();
  }

  SharedServices& services_;
};

}  // namespace

// Run does not test for a missing endpoint itself; the need for one is declared here as a
// requirement.
constexpr CommandDefinition kInfo = {
    .Metadata = {.Name = "info",
                 .Description = "View cloud information",
                 .Usage = "${COMMAND_NAME} info"},
    .Requirements = {.HasAPIEndpoint = true},
    .Make = &Make<Info>,
};

}  // namespace zt::commands::root
