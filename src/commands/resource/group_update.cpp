// resource group-update: renames a resource group of the targeted account or gives it
// another quota definition. "-f" turns both numbered choices into errors, for scripts.
#include "api/repositories/repository_locator.h"
#include "api/repositories/resource_group_repository.h"
#include "commands/kit/flag_texts.h"
#include "commands/kit/group_choice.h"
#include "commands/requirements.h"
#include "commands/resource/resource_commands.h"
#include "commands/shared_services.h"
#include "runtime/error_kinds/errors.h"
#include "runtime/i18n/i18n.h"
#include "sdk/configuration/core_config/repository.h"
#include "sdk/terminal/color.h"
#include "sdk/terminal/ui.h"

namespace zt::commands::resource {
namespace {

using sdk::terminal::EntityNameColor;

// Narrows the group name to one ID, builds a request from the flags that were given and sends it
// in one Update call. Every lookup and choice comes before that call, so a failure in any of them
// leaves the group as it was. Ambiguity matters here, unlike when groups are merely shown, because
// exactly one group may be changed.
class GroupUpdate final : public Command {
 public:
  explicit GroupUpdate(SharedServices& services) : services_(services) {}

  Status Run(cmdline::Context& context) override {
    sdk::terminal::UI& ui = services_.UI();
    // Asked before the login check, so a call with nothing to change ends without any request.
    // Either flag alone is enough.
    if (!context.IsSet("name") && !context.IsSet("quota")) {
      ui.Say(runtime::i18n::T("Specify at least one flag"));
      return Fail(runtime::error_kinds::ErrInvalidUsage());
    }
    auto& config = services_.Config();
    Requirements requirements;
    requirements.HasIAMToken = true;
    requirements.HasAccount = true;
    requirements.ResourceServiceEnabled = true;
    if (Status ok = requirements.Check(config); !ok) return ok;
    const std::string name = context.Arg(0);
    const bool force = context.Bool("f");

    ui.Say(
        runtime::i18n::T("Updating resource group {{.Name}} under account {{.AccountName}} as "
                         "{{.Username}}...",
                         {{"Name", EntityNameColor(name)},
                          {"AccountName", EntityNameColor(config.Account().Name)},
                          {"Username", EntityNameColor(config.Username())}}));
    api::repositories::RepositoryLocator& locator = services_.Locator();
    api::repositories::ResourceGroupQuery query;
    query.AccountID = config.Account().GUID;
    auto groups = locator.ResourceGroupRepository().FindByName(query, name);
    if (!groups) return Fail(groups.error());
    if (groups->empty()) {
      return Fail(kit::ResourceGroupNotFound(name));
    }
    // Only the ID is kept from the match, as the update needs nothing else of the group. With
    // several matches this first ID is provisional and is replaced by the chosen one.
    std::string target = groups->front().ID;
    if (groups->size() > 1) {
      // Fails before the first prompt, so that a script run with -f never waits for an answer.
      if (force) return Fail(kit::MultipleResourceGroupsText());
      ui.Say(kit::MultipleResourceGroupsText());
      ui.Say("");
      auto chosen = kit::ChooseResourceGroup(*groups, ui);
      if (!chosen) return Fail(chosen.error());
      target = chosen->ID;
    }

    // A field is assigned only when its flag was given. With --quota alone, Name is left as the
    // request type initialises it, and the other way round with --name alone.
    api::repositories::ResourceGroupUpdateRequest request;
    if (context.IsSet("name")) request.Name = context.String("name");
    // The quota lookup is made only when asked for, so a plain rename does not depend on it.
    if (context.IsSet("quota")) {
      const std::string quota_name = context.String("quota");
      auto quotas = locator.QuotaDefinitionRepository().FindByName(quota_name);
      if (!quotas) return Fail(quotas.error());
      if (quotas->empty()) {
        return Fail(kit::QuotaNotFound(quota_name));
      }
      api::models::QuotaDefinition quota = quotas->front();
      if (quotas->size() > 1) {
        // The same rule as for groups. Without -f, one run can therefore ask twice: first for the
        // group, then for the quota.
        if (force) return Fail(runtime::i18n::T("Multiple quota definitions found."));
        auto chosen = kit::ChooseQuota(*quotas, ui);
        if (!chosen) return Fail(chosen.error());
        quota = std::move(*chosen);
      }
      request.QuotaID = quota.ID;
    }
    // The group is addressed by ID because its name may be shared and may be the very thing that
    // changes. A new name and a new quota travel together in this one call.
    auto updated = locator.ResourceGroupRepository().Update(target, request);
    if (!updated) return Fail(updated.error());
    ui.Ok();
    // Names the group by the command's argument, which is the name it was found under.
    ui.Say(runtime::i18n::T("Resource group {{.Name}} was updated successfully",
                            {{"Name", EntityNameColor(name)}}));
    return {};
  }

 private:
  SharedServices& services_;
};

}  // namespace

// The first two entries give a short and a long form in one string. Run asks for the long ones,
// "name" and "quota", so renaming a flag here means changing those lookups too.
constexpr runtime::command_registry::FlagDefinition kGroupUpdateFlags[] = {
    {.Name = "n, name",
     .Kind = cmdline::FlagKind::kString,
     .Usage = "New name of the resource group"},
    {.Name = "q, quota",
     .Kind = cmdline::FlagKind::kString,
     .Usage = "Name of the new quota definition"},
    {.Name = "f", .Kind = cmdline::FlagKind::kBool, .Usage = kit::kForceUpdateUsage},
};

constexpr CommandDefinition kGroupUpdate = {
    .Metadata =
        {.Namespace = "resource",
         .Name = "group-update",
         .Description = "Update an existing resource group",
         .Usage = "${COMMAND_NAME} resource group-update NAME [-n, --name NEW_NAME] [-q, --quota "
                  "NEW_QUOTA_NAME]",
         .Flags = kGroupUpdateFlags,
         .Fixed = runtime::command_registry::kFixedUsage},
    .Arguments = Exactly(1),
    .Make = &Make<GroupUpdate>,
};

}  // namespace zt::commands::resource
