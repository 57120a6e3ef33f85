// resource service-instance-update: renames an instance, replaces its tags, moves it to
// another plan or stamps when the change is charged.
#include <limits>

#include "api/repositories/repository_locator.h"
#include "api/repositories/service_instance_repository.h"
#include "commands/kit/flag_texts.h"
#include "commands/requirements.h"
#include "commands/resource/resource_commands.h"
#include "commands/resource/resource_kit.h"
#include "commands/shared_services.h"
#include "runtime/error_kinds/errors.h"
#include "runtime/i18n/i18n.h"
#include "sdk/configuration/core_config/repository.h"
#include "sdk/terminal/color.h"
#include "sdk/terminal/ui.h"
#include "toolkit/text.h"

namespace zt::commands::resource {
namespace {

using sdk::terminal::EntityNameColor;

// Checks the flags, resolves the name to an instance, sends one request holding just the asked
// changes, and prints the instance as the answer describes it. The checks come before the lookup,
// so a call with nothing to change or with a time out of range ends before the repository is used.
// Run asks no question of its own; force is handed to the lookup and used nowhere else here.
class ServiceInstanceUpdate final : public Command {
 public:
  explicit ServiceInstanceUpdate(SharedServices& services) : services_(services) {}

  Status Run(cmdline::Context& context) override {
    auto& config = services_.Config();
    sdk::terminal::UI& ui = services_.UI();
    // The charging time does not count as a change by itself: with update-time as the sole flag,
    // Run still ends here.
    if (!context.IsSet("name") && !context.IsSet("tags") && !context.IsSet("service-plan-id")) {
      return NothingToUpdate(ui);
    }
    // Fields are filled only for flags that were given; the others stay as the request's
    // constructor left them.
    api::models::resource::UpdateServiceInstanceRequest request;
    if (context.IsSet("update-time")) {
      // The flag is in seconds, the request in milliseconds; a time whose milliseconds do
      // not fit the request's integer is refused rather than wrapped around.
      constexpr std::int64_t kLimit = std::numeric_limits<std::int64_t>::max() / 1000;
      // kLimit is 9223372036854775. Times 1000 that is 9223372036854775000, which still fits below
      // the maximum of 9223372036854775807, while one second more would overflow, and signed
      // overflow is undefined in C++. The test must therefore come before the multiplication. The
      // same bound with a minus sign fits too, so times before the epoch are accepted down to it.
      std::int64_t seconds = context.Int64("update-time");
      if (seconds > kLimit || seconds < -kLimit)
        return Fail(runtime::error_kinds::ErrInvalidUsage());
      request.UpdateTime = seconds * 1000;
    }
    const std::string name = context.Arg(0);
    auto& repository = services_.Locator().ServiceInstanceRepository();
    auto instance = FindServiceInstance(repository, ui, config.ResourceGroup().GUID, name,
                                        context.Bool("force"));
    if (!instance) return Fail(instance.error());
    const std::string id = instance->ID();

    if (context.IsSet("name")) request.Name = context.String("name");
    // The value is cut at commas, so "a,b" becomes the two tags a and b; a tag that itself holds a
    // comma cannot be given this way.
    if (context.IsSet("tags")) request.Tags = toolkit::Split(context.String("tags"), ",");
    if (context.IsSet("service-plan-id")) request.ServicePlanId = context.String("service-plan-id");

    // Name here is the argument, not the new name. When "old" is renamed to "new", both the
    // progress line and the success line say "old", and the table below shows the name from the
    // answer.
    runtime::i18n::Fields fields{{"Name", EntityNameColor(name)},
                                 {"ID", EntityNameColor(id)},
                                 {"AccountName", EntityNameColor(config.Account().Name)},
                                 {"Username", EntityNameColor(config.Username())}};
    ui.Say(
        runtime::i18n::T("Updating service instance {{.Name}} with ID {{.ID}} under account "
                         "{{.AccountName}} as {{.Username}}...",
                         fields));
    // Name, tags, plan and time travel in a single call, addressed by ID, so the rename does not
    // affect which instance is meant.
    auto updated = repository.UpdateInstance(id, request);
    if (!updated) return Fail(updated.error());
    ui.Ok();
    ui.Say(runtime::i18n::T("Service instance {{.Name}} with ID {{.ID}} is updated successfully",
                            fields));
    ui.Say("");
    auto table = ui.Table({runtime::i18n::T("Name"), runtime::i18n::T("Region"),
                           runtime::i18n::T("Service ID"), runtime::i18n::T("Service Plan ID"),
                           runtime::i18n::T("State")});
    // The cells come from the answer to the update, not from the instance looked up earlier, which
    // still holds the values from before. Their order must follow the five headers above.
    table->Add({updated->Name, updated->RegionId, updated->ServiceId, updated->ServicePlanId,
                updated->State});
    table->Print();
    return {};
  }

 private:
  SharedServices& services_;
};

}  // namespace

// An entry such as "n, name" carries a short and a long form of one flag; Run asks for the long
// form, so renaming it here means changing Run as well.
constexpr runtime::command_registry::FlagDefinition kServiceInstanceUpdateFlags[] = {
    {.Name = "n, name", .Kind = cmdline::FlagKind::kString, .Usage = "New service instance name"},
    {.Name = "t, tags", .Kind = cmdline::FlagKind::kString, .Usage = "New tags"},
    {.Name = "service-plan-id", .Kind = cmdline::FlagKind::kString, .Usage = "New service plan ID"},
    {.Name = "update-time",
     .Kind = cmdline::FlagKind::kInt64,
     .Usage = "Time in seconds since epoch when the chargeable record should take effect"},
    {.Name = "f,force", .Kind = cmdline::FlagKind::kBool, .Usage = kit::kForceUpdateUsage},
};

// Exactly(1) backs the unchecked Arg(0) in Run, and the targeted resource group backs the GUID
// that limits the lookup.
constexpr CommandDefinition kServiceInstanceUpdate = {
    .Metadata = {.Namespace = "resource",
                 .Name = "service-instance-update",
                 .Description = "Update service instance",
                 .Usage =
                     "${COMMAND_NAME} resource service-instance-update SERVICE_INSTANCE_NAME "
                     "[-n, --name NEW_NAME] [-t, --tags TAGS] [--service-plan-id SERVICE_PLAN_ID] "
                     "[--update-time UPDATE_TIME] [-f, --force]",
                 .Flags = kServiceInstanceUpdateFlags,
                 .Fixed = runtime::command_registry::kFixedUsage},
    .Arguments = Exactly(1),
    .Requirements = {.ResourceGroupTargeted = true},
    .Make = &Make<ServiceInstanceUpdate>,
};

}  // namespace zt::commands::resource
