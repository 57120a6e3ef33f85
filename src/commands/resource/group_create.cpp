// resource group-create: a resource group of the targeted account with a quota definition
// chosen by name.
#include "api/repositories/repository_locator.h"
#include "api/repositories/resource_group_repository.h"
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

// Resolves the quota name to one definition, then sends the account GUID, the group name and the
// quota's ID in a single create call. That call comes last, so an unknown quota or a failed choice
// ends the run before anything is created. The group name is not looked up beforehand, which
// leaves a duplicate for the service to judge.
class GroupCreate final : public Command {
 public:
  explicit GroupCreate(SharedServices& services) : services_(services) {}

  Status Run(cmdline::Context& context) override {
    auto& config = services_.Config();
    Requirements requirements;
    requirements.HasIAMToken = true;
    requirements.HasAccount = true;
    requirements.ResourceServiceEnabled = true;
    // Comes before the account name and GUID are read, as both are used below on the footing that
    // an account is targeted.
    if (Status ok = requirements.Check(config); !ok) return ok;
    const std::string name = context.Arg(0);
    const std::string quota_name = context.Arg(1);

    sdk::terminal::UI& ui = services_.UI();
    ui.Say(runtime::i18n::T(
        "Creating resource group {{.Name}} with quota definition {{.QuotaName}} under "
        "account {{.AccountName}} as {{.Username}}...",
        {{"Name", EntityNameColor(name)},
         {"QuotaName", EntityNameColor(quota_name)},
         {"AccountName", EntityNameColor(config.Account().Name)},
         {"Username", EntityNameColor(config.Username())}}));
    api::repositories::RepositoryLocator& locator = services_.Locator();
    auto quotas = locator.QuotaDefinitionRepository().FindByName(quota_name);
    if (!quotas) return Fail(quotas.error());
    if (quotas->empty()) {
      return Fail(kit::QuotaNotFound(quota_name));
    }
    // Taking the front relies on the empty check above. A single match is used without a question;
    // with two or more, this first one is only a placeholder until the user's choice replaces it.
    api::models::QuotaDefinition quota = quotas->front();
    if (quotas->size() > 1) {
      auto chosen = kit::ChooseQuota(*quotas, ui);
      if (!chosen) return Fail(chosen.error());
      quota = std::move(*chosen);
    }

    api::models::ResourceGroup group;
    group.AccountID = config.Account().GUID;
    group.Name = name;
    // The ID goes into the request, not the typed name, because several definitions can share a
    // name.
    group.QuotaID = quota.ID;
    auto created = locator.ResourceGroupRepository().Create(group);
    if (!created) return Fail(created.error());
    ui.Ok();
    // The name is the one typed, while the ID is taken from the reply: the group that was sent had
    // none set.
    ui.Say(
        runtime::i18n::T("Resource group {{.Name}} was created.\nResource Group ID: {{.ID}}",
                         {{"Name", EntityNameColor(name)}, {"ID", EntityNameColor(created->ID)}}));
    return {};
  }

 private:
  SharedServices& services_;
};

}  // namespace

// Both positions are mandatory, since Run reads Arg(0) as the group and Arg(1) as the quota.
constexpr CommandDefinition kGroupCreate = {
    .Metadata = {.Namespace = "resource",
                 .Name = "group-create",
                 .Description = "Create a resource group",
                 .Usage = "${COMMAND_NAME} resource group-create NAME QUOTA_NAME",
                 .Fixed = runtime::command_registry::kFixedUsage},
    .Arguments = Exactly(2),
    .Make = &Make<GroupCreate>,
};

}  // namespace zt::commands::resource
