#include "commands/kit/policy_document.h"

#include <sstream>
#include <utility>

#include "api/repositories/account_repository.h"
#include "api/repositories/resource_group_repository.h"
#include "api/repositories/service_role_repository.h"
#include "cmdline/context.h"
#include "commands/kit/confirm.h"
#include "commands/kit/group_choice.h"
#include "commands/kit/home_path.h"
#include "platform/env.h"
#include "platform/files.h"
#include "runtime/core_i18n/i18n.h"
#include "sdk/configuration/core_config/repository.h"
#include "sdk/terminal/color.h"
#include "sdk/terminal/table.h"
#include "sdk/terminal/ui.h"
#include "toolkit/json_record.h"

namespace zt::commands::kit {
namespace {

using sdk::terminal::EntityNameColor;

Result<std::vector<models::PolicyRole>> RoleSource(std::string_view service,
                                                   api::ServiceRoleRepository& repository) {
  if (service.empty()) return repository.ListSystemDefinedRoles();
  return repository.ListServiceRoles(service);
}

Result<models::PolicyRole> FindRoleByName(const std::vector<models::PolicyRole>& roles,
                                          std::string_view name) {
  for (const models::PolicyRole& role : roles) {
    if (role.DisplayName == name) return role;
  }
  std::string supported;
  for (const models::PolicyRole& role : roles) {
    if (!supported.empty()) supported += ", ";
    supported += EntityNameColor(role.DisplayName);
  }
  return Fail(i18n::T("Role {{.RoleName}} was not found. Valid roles are {{.SupportedRoles}}.",
                      {{"RoleName", EntityNameColor(name)}, {"SupportedRoles", supported}}));
}

std::vector<std::string> SplitAtCommas(const std::string& text) {
  std::vector<std::string> pieces;
  std::size_t begin = 0;
  while (true) {
    std::size_t comma = text.find(',', begin);
    pieces.push_back(text.substr(begin, comma - begin));
    if (comma == std::string::npos) return pieces;
    begin = comma + 1;
  }
}

std::string RolesText(const std::optional<std::vector<models::PolicyRole>>& roles) {
  if (!roles || roles->empty()) return i18n::T("No role found");
  std::string text;
  for (const models::PolicyRole& role : *roles) {
    if (!text.empty()) text += ", ";
    text += role.DisplayName;
  }
  return text;
}

void PrintBlock(std::ostream& buffer, const std::vector<std::vector<std::string>>& rows) {
  auto table = sdk::terminal::NewTable(buffer, {"", ""});
  for (const auto& row : rows) table->Add(row);
  table->Print();
}

Status PrintGroupBlock(std::ostream& buffer, const std::string& group_id, const std::string& memo,
                       api::ResourceGroupRepository& groups) {
  auto group = groups.Get(group_id);
  if (!group) return Fail(group.error());
  PrintBlock(buffer, {{i18n::T("Resource Group ID"), group_id},
                      {i18n::T("Resource Group Name"), group->Name},
                      {i18n::T("Memo"), memo}});
  return {};
}

Status PrintResources(std::ostream& buffer,
                      const std::optional<std::vector<models::PolicyResource>>& resources,
                      api::ResourceGroupRepository& groups) {
  if (!resources || resources->empty()) {
    buffer << i18n::T("No resource found");
    return {};
  }
  for (const models::PolicyResource& resource : *resources) {
    Status printed;
    if (!resource.ResourceGroupID.empty()) {
      printed = PrintGroupBlock(buffer, resource.ResourceGroupID,
                                i18n::T("Policy applies to resource group members"), groups);
    } else if (resource.ResourceType == "resource-group" &&
               resource.ServiceName == "resource-controller") {
      printed = PrintGroupBlock(buffer, resource.Resource,
                                i18n::T("Policy applies to resource group"), groups);
    } else {
      PrintBlock(buffer, {{i18n::T("Service Name"), resource.ServiceName},
                          {i18n::T("Service Instance"), resource.ServiceInstance},
                          {i18n::T("Region"), resource.Region},
                          {i18n::T("Resource Type"), resource.ResourceType},
                          {i18n::T("Resource"), resource.Resource}});
    }
    buffer << "\n";
    if (!printed) return printed;
  }
  return {};
}

}  // namespace

Result<std::vector<models::PolicyRole>> GetRolesFromRoleNames(
    const std::vector<std::string>& names, std::string_view service,
    api::ServiceRoleRepository& repository) {
  auto source = RoleSource(service, repository);
  if (!source) return Fail(source.error());
  std::vector<models::PolicyRole> roles;
  for (const std::string& name : names) {
    auto role = FindRoleByName(*source, name);
    if (!role) return Fail(role.error());
    roles.push_back(std::move(*role));
  }
  return roles;
}

Result<models::PolicyRole> GetRoleFromName(std::string_view name, std::string_view service,
                                           api::ServiceRoleRepository& repository) {
  auto source = RoleSource(service, repository);
  if (!source) return Fail(source.error());
  return FindRoleByName(*source, name);
}

Result<models::Policy> GeneratePolicy(const cmdline::Context& context,
                                      const sdk::configuration::core_config::Reader& config,
                                      api::ServiceRoleRepository& roles,
                                      api::ResourceGroupRepository& groups,
                                      sdk::terminal::UI& ui) {
  auto found = GetRolesFromRoleNames(SplitAtCommas(context.String("roles")),
                                     context.String("service-name"), roles);
  if (!found) return Fail(found.error());
  models::PolicyResource resource;
  const std::pair<const char*, std::string*> attributes[] = {
      {"service-name", &resource.ServiceName},   {"service-instance", &resource.ServiceInstance},
      {"region", &resource.Region},              {"resource-type", &resource.ResourceType},
      {"resource", &resource.Resource},          {"resource-group-id", &resource.ResourceGroupID}};
  for (const auto& [flag, attribute] : attributes) {
    if (context.IsSet(flag)) *attribute = context.String(flag);
  }
  if (context.IsSet("resource-group-name")) {
    auto id = DetermineResourceGroup(context.String("resource-group-name"),
                                     config.Account().GUID, groups, ui);
    if (!id) return Fail(id.error());
    resource.ResourceGroupID = std::move(*id);
  }
  models::Policy policy;
  policy.Roles = std::move(*found);
  policy.Resources = std::vector<models::PolicyResource>{std::move(resource)};
  return policy;
}

Result<std::string> DetermineResourceGroup(std::string_view name, std::string_view account_id,
                                           api::ResourceGroupRepository& groups,
                                           sdk::terminal::UI& ui) {
  api::ResourceGroupQuery query;
  query.AccountID = std::string(account_id);
  auto found = groups.FindByName(query, name);
  if (!found) return Fail(found.error());
  if (found->empty()) {
    return Fail(ResourceGroupNotFound(name));
  }
  if (found->size() == 1) return found->front().ID;
  ui.Say(MultipleResourceGroupsText());
  ui.Say("");
  auto chosen = ChooseResourceGroup(*found, ui);
  if (!chosen) return Fail(chosen.error());
  return chosen->ID;
}

Result<models::Policy> ReadPolicyFile(std::string_view path) {
  auto expanded = kit::ExpandHomeDir(path, platform::GetEnv);
  if (!expanded) return Fail(expanded.error());
  auto text = platform::ReadWholeFile(*expanded);
  if (!text) return Fail(text.error());
  models::Policy policy;
  if (!toolkit::DecodeJson(*text, &policy)) return Fail(i18n::T("Policy file is not valid"));
  return policy;
}

Status SetPolicyAccount(models::Policy& policy, const std::string& account_id) {
  if (!policy.Resources || policy.Resources->empty()) {
    return Fail(i18n::T("Policy file must contain at least one resource"));
  }
  policy.Resources->front().AccountID = account_id;
  return {};
}

Status PrintPolicy(const models::Policy& policy, sdk::terminal::UI& ui,
                   api::ResourceGroupRepository& groups) {
  auto table = ui.Table({"", ""});
  table->Add({i18n::T("Policy ID:"), policy.ID});
  table->Print();
  if (!policy.Version.empty()) table->Add({i18n::T("Version:"), policy.Version});
  table->Add({i18n::T("Roles:"), RolesText(policy.Roles)});
  std::ostringstream resources;
  if (Status printed = PrintResources(resources, policy.Resources, groups); !printed) {
    return printed;
  }
  table->Add({i18n::T("Resources:"), resources.str()});
  table->Print();
  ui.Say("");
  return {};
}

Status PrintPolicies(const std::vector<models::Policy>& policies, sdk::terminal::UI& ui,
                     api::ResourceGroupRepository& groups) {
  if (policies.empty()) {
    ui.Say(i18n::T("No policy found"));
    return {};
  }
  for (const models::Policy& policy : policies) {
    if (Status printed = PrintPolicy(policy, ui, groups); !printed) return printed;
  }
  return {};
}

Result<models::AccountUser> GetAccountUser(std::string_view account_id, std::string_view user_name,
                                           api::AccountRepository& accounts) {
  auto user = accounts.FindAccountUserByUserId(account_id, user_name);
  if (!user) return Fail(user.error());
  if (!user->has_value()) {
    return Fail(i18n::T("User {{.UserName}} is not found under current account {{.AccountID}}",
                        {{"UserName", EntityNameColor(user_name)},
                         {"AccountID", EntityNameColor(account_id)}}));
  }
  return std::move(**user);
}

Status CheckFileOrFlags(const cmdline::Context& context) {
  bool others = false;
  for (const char* flag : {"roles", "resource", "service-name", "service-instance",
                           "resource-group-name", "resource-group-id"}) {
    others = others || context.IsSet(flag);
  }
  if (context.IsSet("file") == others) {
    return Fail(i18n::T(
        "Specify a JSON file through '-f, --file', or through other flags including '-roles', "
        "'--service-name', '--service-instance', '--resource-type', '--resource', "
        "'--resource-group-name' and '--resource-group-id'"));
  }
  return {};
}

Error RolesRequired() { return Error(i18n::T("'--roles' is required")); }

Status CheckOneGroupFlag(const cmdline::Context& context) {
  if (context.IsSet("resource-group-name") && context.IsSet("resource-group-id")) {
    return Fail(
        i18n::T("Only need to specify either '--resource-group-name' or '--resource-group-id'"));
  }
  return {};
}

Result<models::Policy> NewPolicy(const cmdline::Context& context,
                                 const sdk::configuration::core_config::Reader& config,
                                 api::ServiceRoleRepository& roles,
                                 api::ResourceGroupRepository& groups, sdk::terminal::UI& ui) {
  Result<models::Policy> policy = context.IsSet("file")
                                      ? ReadPolicyFile(context.String("file"))
                                      : GeneratePolicy(context, config, roles, groups, ui);
  if (!policy) return policy;
  if (Status set = SetPolicyAccount(*policy, config.Account().GUID); !set) {
    return Fail(set.error());
  }
  return policy;
}

void ShowChangedPolicy(std::string_view message, const models::Policy& policy,
                       sdk::terminal::UI& ui, api::ResourceGroupRepository& groups) {
  ui.Ok();
  ui.Say(message);
  ui.Say("");
  (void)PrintPolicy(policy, ui, groups);
}

Status DeletePolicy(const PolicyDeletion& deletion, bool force, sdk::terminal::UI& ui) {
  if (!force) {
    auto yes = util::ConfirmDelete(deletion.question, ui);
    if (!yes) return Fail(yes.error());
    if (!*yes) return {};
  }
  ui.Say(deletion.progress);
  if (Status removed = deletion.remove(); !removed) return removed;
  ui.Ok();
  ui.Say(deletion.done);
  return {};
}

}  // namespace zt::commands::kit
