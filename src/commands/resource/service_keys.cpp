// resource service-keys: the keys the controller shows the user, all of them or those of
// one instance or alias.
#include <algorithm>
#include <optional>
#include <utility>

#include "api/repositories/repository_locator.h"
#include "api/repositories/service_key_repository.h"
#include "commands/requirements.h"
#include "commands/resource/resource_commands.h"
#include "commands/resource/service_key_kit.h"
#include "commands/shared_services.h"
#include "runtime/error_kinds/errors.h"
#include "runtime/i18n/i18n.h"
#include "sdk/configuration/core_config/repository.h"
#include "sdk/crn/crn.h"
#include "sdk/terminal/color.h"
#include "sdk/terminal/table.h"
#include "sdk/terminal/ui.h"

namespace zt::commands::resource {
namespace {

using api::models::resource::ServiceKey;
using sdk::terminal::EntityNameColor;

// Reads the keys first and narrows them to the source here, by comparing each key's SourceCrn. The
// services are held by reference and have to outlive the command.
class ServiceKeys final : public Command {
 public:
  explicit ServiceKeys(SharedServices& services) : services_(services) {}

  // Run filters only when the count is exactly one, so two flags that got past this check would
  // list the keys of every source as if no flag had been given.
  Status CheckBeforeRequirements(cmdline::Context& context) override {
    if (CountFlagNum(context) > 1) {
      SayOneSourceFlag(services_.UI());
      return Fail(runtime::error_kinds::ErrInvalidUsage());
    }
    return {};
  }

  Status Run(cmdline::Context& context) override {
    sdk::terminal::UI& ui = services_.UI();
    const int sources = CountFlagNum(context);
    auto& config = services_.Config();
    ui.Say(runtime::i18n::T(
        "Retrieving service keys in resource group {{.ResourceGroupName}} under account "
        "{{.AccountName}} as {{.Username}}...",
        {{"ResourceGroupName", EntityNameColor(config.ResourceGroup().Name)},
         {"AccountName", EntityNameColor(config.Account().Name)},
         {"Username", EntityNameColor(config.Username())}}));
    api::repositories::RepositoryLocator& locator = services_.Locator();
    // Read before the source is resolved, so a failure here ends the command before any instance
    // or alias lookup, and before any prompt.
    auto keys = locator.ServiceKeyRepository().GetKeys("");
    if (!keys) return Fail(keys.error());
    // No value means no filter. An empty CRN would not do as that mark, because GetCRN can return
    // one after an unanswered alias prompt, and it must still filter.
    std::optional<sdk::crn::CRN> source;
    if (sources == 1) {
      auto crn = GetCRN(locator.ServiceInstanceRepository(), locator.ServiceAliasRepository(), ui,
                        config, SourceOf(context));
      if (!crn) return Fail(crn.error());
      source = std::move(*crn);
    }
    // The keys stay where their pages were read, those of another source skipped.
    auto shown = [&source](const ServiceKey& key) { return !source || key.SourceCrn == *source; };
    // Needs a pass of its own: the Ok and the table come before the keys are consumed, and a
    // source without keys should get the message instead. The pass stops at the first key that
    // matches.
    if (std::none_of(keys->begin(), keys->end(), shown)) {
      ui.Say(runtime::i18n::T("No service key found"));
      return {};
    }
    ui.Ok();
    auto table = ui.Table(
        {runtime::i18n::T("Name"), runtime::i18n::T("State"), runtime::i18n::T("Created At")});
    // Each page goes once it is in the table, which takes the room it leaves.
    std::move(*keys).Spend([&table, &shown](const ServiceKey& key) {
      // The first pass removed nothing, so each key is tested again. `keys` is given up to Spend
      // and must not be read afterwards.
      if (shown(key)) table->Add({key.Name, key.State, KeyCreatedAt(key)});
    });
    table->Print();
    return {};
  }

 private:
  SharedServices& services_;
};

}  // namespace

// The names are matched as text by CountFlagNum and SourceOf, so a change here has to be made
// there too.
constexpr runtime::command_registry::FlagDefinition kServiceKeysFlags[] = {
    {.Name = "instance-id", .Kind = cmdline::FlagKind::kString, .Usage = "Service Instance ID"},
    {.Name = "instance-name", .Kind = cmdline::FlagKind::kString, .Usage = "Service Instance Name"},
    {.Name = "alias-id", .Kind = cmdline::FlagKind::kString, .Usage = "Service Alias ID"},
    {.Name = "alias-name", .Kind = cmdline::FlagKind::kString, .Usage = "Service Alias Name"},
};

// Run names the targeted resource group in its message and, for --instance-name, searches in it,
// hence the requirement.
constexpr CommandDefinition kServiceKeys = {
    .Metadata = {.Namespace = "resource",
                 .Name = "service-keys",
                 .Description = "List service keys of service instance or service alias",
                 .Usage =
                     "${COMMAND_NAME} resource service-keys [ --instance-id ID | --instance-name "
                     "NAME | --alias-id ID | --alias-name NAME ]",
                 .Flags = kServiceKeysFlags,
                 .Fixed = runtime::command_registry::kFixedUsage},
    .Arguments = Exactly(0),
    .Requirements = {.ResourceGroupTargeted = true},
    .Make = &Make<ServiceKeys>,
};

}  // namespace zt::commands::resource
