// resource service-key: the keys of one name in detail, or only their IDs.
#include "api/repositories/repository_locator.h"
#include "api/repositories/service_key_repository.h"
#include "commands/requirements.h"
#include "commands/resource/resource_commands.h"
#include "commands/resource/service_key_kit.h"
#include "commands/shared_services.h"
#include "runtime/i18n/i18n.h"
#include "sdk/configuration/core_config/repository.h"
#include "sdk/terminal/color.h"
#include "sdk/terminal/ui.h"

namespace zt::commands::resource {
namespace {

using api::models::resource::ServiceKey;
using sdk::terminal::EntityNameColor;

// Fetches the keys that carry the given name and prints either their details or their bare IDs. A
// name can belong to several keys, so both forms loop over the whole list. With the id flag the
// progress line and the OK are left out, and a successful run says nothing but the IDs.
class ServiceKeyDetails final : public Command {
 public:
  explicit ServiceKeyDetails(SharedServices& services) : services_(services) {}

  Status Run(cmdline::Context& context) override {
    auto& config = services_.Config();
    const std::string name = context.Arg(0);
    const bool ids_only = context.Bool("id");
    sdk::terminal::UI& ui = services_.UI();
    if (!ids_only) {
      ui.Say(runtime::i18n::T(
          "Retrieving service key {{.Name}} in resource group {{.ResourceGroupName}} under "
          "account {{.AccountName}} as {{.Username}}...",
          {{"Name", EntityNameColor(name)},
           {"ResourceGroupName", EntityNameColor(config.ResourceGroup().Name)},
           {"AccountName", EntityNameColor(config.Account().Name)},
           {"Username", EntityNameColor(config.Username())}}));
    }
    auto keys = services_.Locator().ServiceKeyRepository().GetKeys(name);
    if (!keys) return Fail(keys.error());
    // GetKeys can succeed with no keys in its list. That is turned into an error here, so a
    // mistyped name does not pass as an empty success.
    if (keys->empty()) return Fail(KeyNotFound(name));
    // One Say per key: two keys of the same name give two IDs, in the order of the list.
    if (ids_only) {
      for (const ServiceKey& key : *keys) ui.Say(key.ID());
      return {};
    }
    // OK comes after the empty check, so it is not shown for a name that has no key.
    ui.Ok();
    for (const ServiceKey& key : *keys) PrintKey(key, ui);
    return {};
  }

 private:
  SharedServices& services_;
};

}  // namespace

constexpr runtime::command_registry::FlagDefinition kServiceKeyFlags[] = {
    {.Name = "id", .Kind = cmdline::FlagKind::kBool, .Usage = "Display the ID of service key"},
};

// The group requirement is what gives the progress message a resource group name to show; GetKeys
// itself is passed the key name alone.
constexpr CommandDefinition kServiceKey = {
    .Metadata = {.Namespace = "resource",
                 .Name = "service-key",
                 .Description = "Show details of a service key",
                 .Usage = "${COMMAND_NAME} resource service-key KEY_NAME [--id]",
                 .Flags = kServiceKeyFlags,
                 .Fixed = runtime::command_registry::kFixedUsage},
    .Arguments = Exactly(1),
    .Requirements = {.ResourceGroupTargeted = true},
    .Make = &Make<ServiceKeyDetails>,
};

}  // namespace zt::commands::resource
