/*
 * Builds, reads, prints and deletes access policies for commands that work on them. A new policy
 * comes either from a JSON file or from flags, where role names are matched against the roles the
 * repository lists and a resource group name is turned into an ID; both ways end with the account
 * being put on the policy. Printing renders the resources into a string first and then places that
 * string in one cell of the policy's table. Failures travel back as Result or Status values, and
 * the first one ends the work.
 */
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
#include "runtime/i18n/i18n.h"
#include "sdk/configuration/core_config/repository.h"
#include "sdk/terminal/color.h"
#include "sdk/terminal/table.h"
#include "sdk/terminal/ui.h"
#include "toolkit/json_record.h"

namespace zt::commands::kit {
namespace {

using sdk::terminal::EntityNameColor;

Result<std::vector<api::models::PolicyRole>> RoleSource(
    std::string_view service, api::repositories::ServiceRoleRepository& repository) {
  if (service.empty()) return repository.ListSystemDefinedRoles();
  return repository.ListServiceRoles(service);
}

// Returns a copy of the first role whose display name equals the name exactly, so "viewer" does
// not find "Viewer". On a miss the error lists the display names of all the roles passed in, which
// lets the user correct the spelling without another command.
Result<api::models::PolicyRole> FindRoleByName(const std::vector<api::models::PolicyRole>& roles,
                                               std::string_view name) {
  for (const api::models::PolicyRole& role : roles) {
    if (role.DisplayName == name) return role;
  }
  std::string supported;
  for (const api::models::PolicyRole& role : roles) {
    if (!supported.empty()) supported += ", ";
    supported += EntityNameColor(role.DisplayName);
  }
  return Fail(
      runtime::i18n::T("Role {{.RoleName}} was not found. Valid roles are {{.SupportedRoles}}.",
                       {{"RoleName", EntityNameColor(name)}, {"SupportedRoles", supported}}));
}

// Yields one piece more than there are commas and keeps empty ones: "a,,b" gives "a", "" and "b",
// and an empty text gives a single empty piece. Spaces stay too, so "a, b" gives "a" and " b", and
// the second is then looked up with its leading space.
std::vector<std::string> SplitAtCommas(const std::string& text) {
  std::vector<std::string> pieces;
  std::size_t begin = 0;
  while (true) {
    std::size_t comma = text.find(',', begin);
    // At the last piece comma is npos, and npos - begin is still larger than what remains, so
    // substr stops at the end of the text.
    pieces.push_back(text.substr(begin, comma - begin));
    if (comma == std::string::npos) return pieces;
    begin = comma + 1;
  }
}

// A policy with no role list and one with an empty list read the same to the user.
std::string RolesText(const std::optional<std::vector<api::models::PolicyRole>>& roles) {
  if (!roles || roles->empty()) return runtime::i18n::T("No role found");
  std::string text;
  for (const api::models::PolicyRole& role : *roles) {
    if (!text.empty()) text += ", ";
    text += role.DisplayName;
  }
  return text;
}

// Draws a small two-column table into the buffer rather than to the user's terminal, so that it
// can become part of a cell in the policy's own table.
void PrintBlock(std::ostream& buffer, const std::vector<std::vector<std::string>>& rows) {
  auto table = sdk::terminal::NewTable(buffer, {"", ""});
  for (const auto& row : rows) table->Add(row);
  table->Print();
}

// The group is looked up before anything is written, so a failed look-up leaves no half-drawn
// block in the buffer. The memo tells whether the policy covers the group itself or its members.
Status PrintGroupBlock(std::ostream& buffer, const std::string& group_id, const std::string& memo,
                       api::repositories::ResourceGroupRepository& groups) {
  auto group = groups.Get(group_id);
  if (!group) return Fail(group.error());
  PrintBlock(buffer, {{runtime::i18n::T("Resource Group ID"), group_id},
                      {runtime::i18n::T("Resource Group Name"), group->Name},
                      {runtime::i18n::T("Memo"), memo}});
  return {};
}

// Writes one block per resource, choosing the layout by what the resource points at. The two group
// layouts need a repository look-up for the group's name and can therefore fail; the plain layout
// uses just the resource's own fields.
Status PrintResources(std::ostream& buffer,
                      const std::optional<std::vector<api::models::PolicyResource>>& resources,
                      api::repositories::ResourceGroupRepository& groups) {
  if (!resources || resources->empty()) {
    buffer << runtime::i18n::T("No resource found");
    return {};
  }
  for (const api::models::PolicyResource& resource : *resources) {
    Status printed;
    // A group ID on the resource means the policy covers what is in that group. This test comes
    // first, so such a resource is shown by its group even when its other attributes are filled
    // in.
    if (!resource.ResourceGroupID.empty()) {
      printed =
          PrintGroupBlock(buffer, resource.ResourceGroupID,
                          runtime::i18n::T("Policy applies to resource group members"), groups);
    } else if (resource.ResourceType == "resource-group" &&
               resource.ServiceName == "resource-controller") {
      // Here the policy is about the group as an object, and the group's ID stands in the Resource
      // attribute because ResourceGroupID is empty.
      printed = PrintGroupBlock(buffer, resource.Resource,
                                runtime::i18n::T("Policy applies to resource group"), groups);
    } else {
      PrintBlock(buffer, {{runtime::i18n::T("Service Name"), resource.ServiceName},
                          {runtime::i18n::T("Service Instance"), resource.ServiceInstance},
                          {runtime::i18n::T("Region"), resource.Region},
                          {runtime::i18n::T("Resource Type"), resource.ResourceType},
                          {runtime::i18n::T("Resource"), resource.Resource}});
    }
    // The blank line separates the blocks. The status is looked at afterwards, so the first failed
    // look-up ends the loop and later resources are not looked up.
    buffer << "\n";
    if (!printed) return printed;
  }
  return {};
}

}  // namespace

// Fetches the role list once and matches every name against it, so the number of names does not
// add requests. One unknown name fails the whole call, and a name given twice gives its role
// twice.
Result<std::vector<api::models::PolicyRole>> GetRolesFromRoleNames(
    const std::vector<std::string>& names, std::string_view service,
    api::repositories::ServiceRoleRepository& repository) {
  auto source = RoleSource(service, repository);
  if (!source) return Fail(source.error());
  std::vector<api::models::PolicyRole> roles;
  for (const std::string& name : names) {
    auto role = FindRoleByName(*source, name);
    if (!role) return Fail(role.error());
    roles.push_back(std::move(*role));
  }
  return roles;
}

Result<api::models::PolicyRole> GetRoleFromName(
    std::string_view name, std::string_view service,
    api::repositories::ServiceRoleRepository& repository) {
  auto source = RoleSource(service, repository);
  if (!source) return Fail(source.error());
  return FindRoleByName(*source, name);
}

// Resolves the roles first, so an unknown role is reported before the user can be asked to choose
// a resource group. The result has exactly one resource, which SetPolicyAccount relies on to have
// somewhere to put the account.
Result<api::models::Policy> GeneratePolicy(const cmdline::Context& context,
                                           const sdk::configuration::core_config::Reader& config,
                                           api::repositories::ServiceRoleRepository& roles,
                                           api::repositories::ResourceGroupRepository& groups,
                                           sdk::terminal::UI& ui) {
  auto found = GetRolesFromRoleNames(SplitAtCommas(context.String("roles")),
                                     context.String("service-name"), roles);
  if (!found) return Fail(found.error());
  api::models::PolicyResource resource;
  // Each flag is paired with a pointer into the local resource, so the loop below can fill the
  // fields; the pointers must not be used once the resource has been moved into the policy.
  const std::pair<const char*, std::string*> attributes[] = {
      {"service-name", &resource.ServiceName},
      {"service-instance", &resource.ServiceInstance},
      {"region", &resource.Region},
      {"resource-type", &resource.ResourceType},
      {"resource", &resource.Resource},
      {"resource-group-id", &resource.ResourceGroupID}};
  for (const auto& [flag, attribute] : attributes) {
    // A flag that was not given leaves its attribute at the default, while one given with an empty
    // value overwrites it with that value.
    if (context.IsSet(flag)) *attribute = context.String(flag);
  }
  // This runs after the loop, so an ID found by name replaces one from --resource-group-id.
  // Callers that want to refuse the pair call CheckOneGroupFlag beforehand.
  if (context.IsSet("resource-group-name")) {
    auto id = DetermineResourceGroup(context.String("resource-group-name"), config.Account().GUID,
                                     groups, ui);
    if (!id) return Fail(id.error());
    resource.ResourceGroupID = std::move(*id);
  }
  api::models::Policy policy;
  policy.Roles = std::move(*found);
  policy.Resources = std::vector<api::models::PolicyResource>{std::move(resource)};
  return policy;
}

// No match is an error, a single match is returned without a question, and several matches are put
// to the user. A caller that gives a name shared by several groups therefore needs someone at the
// terminal to answer.
Result<std::string> DetermineResourceGroup(std::string_view name, std::string_view account_id,
                                           api::repositories::ResourceGroupRepository& groups,
                                           sdk::terminal::UI& ui) {
  api::repositories::ResourceGroupQuery query;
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

// Expands the path, reads the file whole and decodes it. Path and read errors are passed on as
// they are, while a decoding failure is reported with one fixed text. Resources are not checked
// here; SetPolicyAccount does that.
Result<api::models::Policy> ReadPolicyFile(std::string_view path) {
  auto expanded = kit::ExpandHomeDir(path, platform::GetEnv);
  if (!expanded) return Fail(expanded.error());
  auto text = platform::ReadWholeFile(*expanded);
  if (!text) return Fail(text.error());
  api::models::Policy policy;
  if (!toolkit::DecodeJson(*text, &policy))
    return Fail(runtime::i18n::T("Policy file is not valid"));
  return policy;
}

// Changes the policy in place and touches the first resource alone; further resources from a file
// keep the account they came with.
Status SetPolicyAccount(api::models::Policy& policy, const std::string& account_id) {
  if (!policy.Resources || policy.Resources->empty()) {
    return Fail(runtime::i18n::T("Policy file must contain at least one resource"));
  }
  policy.Resources->front().AccountID = account_id;
  return {};
}

// The resources are rendered before the final Print, so when a group look-up fails the version and
// role rows already added do not reach that Print.
Status PrintPolicy(const api::models::Policy& policy, sdk::terminal::UI& ui,
                   api::repositories::ResourceGroupRepository& groups) {
  auto table = ui.Table({"", ""});
  table->Add({runtime::i18n::T("Policy ID:"), policy.ID});
  table->Print();
  if (!policy.Version.empty()) table->Add({runtime::i18n::T("Version:"), policy.Version});
  table->Add({runtime::i18n::T("Roles:"), RolesText(policy.Roles)});
  std::ostringstream resources;
  if (Status printed = PrintResources(resources, policy.Resources, groups); !printed) {
    return printed;
  }
  table->Add({runtime::i18n::T("Resources:"), resources.str()});
  table->Print();
  ui.Say("");
  return {};
}

// Stops at the first policy that cannot be printed in full; the policies before it have already
// been shown.
Status PrintPolicies(const std::vector<api::models::Policy>& policies, sdk::terminal::UI& ui,
                     api::repositories::ResourceGroupRepository& groups) {
  if (policies.empty()) {
    ui.Say(runtime::i18n::T("No policy found"));
    return {};
  }
  for (const api::models::Policy& policy : policies) {
    if (Status printed = PrintPolicy(policy, ui, groups); !printed) return printed;
  }
  return {};
}

// Two kinds of failure are kept apart: a failed request passes its own error on, while a request
// that succeeds with an empty optional becomes the "not found" message with the user and account.
Result<api::models::AccountUser> GetAccountUser(std::string_view account_id,
                                                std::string_view user_name,
                                                api::repositories::AccountRepository& accounts) {
  auto user = accounts.FindAccountUserByUserId(account_id, user_name);
  if (!user) return Fail(user.error());
  if (!user->has_value()) {
    return Fail(runtime::i18n::T(
        "User {{.UserName}} is not found under current account {{.AccountID}}",
        {{"UserName", EntityNameColor(user_name)}, {"AccountID", EntityNameColor(account_id)}}));
  }
  // The first star opens the Result and the second the optional, which was checked just above.
  return std::move(**user);
}

Status CheckFileOrFlags(const cmdline::Context& context) {
  bool others = false;
  for (const char* flag : {"roles", "resource", "service-name", "service-instance",
                           "resource-group-name", "resource-group-id"}) {
    others = others || context.IsSet(flag);
  }
  // Equal values mean both kinds were given or neither was, and both cases are refused. With just
  // --file it is true against false and passes; with just --roles it is false against true and
  // passes; with --region alone it is false against false and fails.
  if (context.IsSet("file") == others) {
    return Fail(runtime::i18n::T(
        "Specify a JSON file through '-f, --file', or through other flags including '-roles', "
        "'--service-name', '--service-instance', '--resource-type', '--resource', "
        "'--resource-group-name' and '--resource-group-id'"));
  }
  return {};
}

Error RolesRequired() { return Error(runtime::i18n::T("'--roles' is required")); }

Status CheckOneGroupFlag(const cmdline::Context& context) {
  if (context.IsSet("resource-group-name") && context.IsSet("resource-group-id")) {
    return Fail(runtime::i18n::T(
        "Only need to specify either '--resource-group-name' or '--resource-group-id'"));
  }
  return {};
}

// The file wins if it is set, and the flags are then not read, so callers run CheckFileOrFlags
// first to refuse a mix. A policy built from flags already has its one resource, so the refusal
// for missing resources concerns files.
Result<api::models::Policy> NewPolicy(const cmdline::Context& context,
                                      const sdk::configuration::core_config::Reader& config,
                                      api::repositories::ServiceRoleRepository& roles,
                                      api::repositories::ResourceGroupRepository& groups,
                                      sdk::terminal::UI& ui) {
  Result<api::models::Policy> policy = context.IsSet("file")
                                           ? ReadPolicyFile(context.String("file"))
                                           : GeneratePolicy(context, config, roles, groups, ui);
  if (!policy) return policy;
  if (Status set = SetPolicyAccount(*policy, config.Account().GUID); !set) {
    return Fail(set.error());
  }
  return policy;
}

void ShowChangedPolicy(std::string_view message, const api::models::Policy& policy,
                       sdk::terminal::UI& ui, api::repositories::ResourceGroupRepository& groups) {
  ui.Ok();
  ui.Say(message);
  ui.Say("");
  (void)PrintPolicy(policy, ui, groups);
}

// The deletion runs only after a yes or with force. A failed question is an error, unlike a "no",
// and a failed removal returns before "OK" and the done line, so those two are printed for a
// completed deletion alone.
Status DeletePolicy(const PolicyDeletion& deletion, bool force, sdk::terminal::UI& ui) {
  if (!force) {
    auto yes = kit::ConfirmDelete(deletion.question, ui);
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
