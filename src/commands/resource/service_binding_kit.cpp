/*
 * Turns the names a user types into the records the service binding commands work on. FindBinding
 * chains the pieces: the alias gives a CRN, the application gives a GUID, and the listing of
 * bindings is searched for the pair. GenerateAppCRN goes the other way and builds the target
 * address from a GUID, with that GUID in the segment the search compares. The functions keep no
 * state of their own; repositories and configuration come in from the caller, and failures come
 * back as results whose text is ready to show.
 */
#include "commands/resource/service_binding_kit.h"

#include <variant>

#include "api/repositories/app_service_summary_repository.h"
#include "api/repositories/repository_locator.h"
#include "api/repositories/service_alias_repository.h"
#include "api/repositories/service_key_repository.h"
#include "runtime/i18n/i18n.h"
#include "sdk/configuration/core_config/repository.h"
#include "sdk/configuration/core_config/text_fold.h"
#include "sdk/terminal/color.h"

namespace zt::commands::resource {
namespace {

using sdk::terminal::EntityNameColor;

// Fetches the summaries of all applications and scans them, for a name or for a GUID. The field
// and by_guid arguments must agree ("Name" with false, "ID" with true), because the message
// templates use the placeholder that field names.
Result<api::models::ApplicationSummary> FindApp(
    api::repositories::AppServiceSummaryRepository& repository, const std::string& wanted,
    const char* field, bool by_guid) {
  const runtime::i18n::Fields fields{{field, EntityNameColor(wanted)}};
  auto summary = repository.AppsServicesSummaries();
  if (!summary) {
    // Keeps two failures apart: here the list itself could not be fetched and the cause is
    // appended, while the message at the end means the list arrived without a match.
    return Fail(runtime::i18n::T(
                    by_guid ? "Could not get app '{{.ID}}'.\n" : "Could not get app '{{.Name}}'.\n",
                    fields) +
                summary.error().message());
  }
  for (api::models::ApplicationSummary& app : summary->Apps) {
    // The first match wins. If the list holds "Shop" and then "shop", asking for "SHOP" returns
    // "Shop".
    if (sdk::configuration::core_config::EqualFoldText(by_guid ? app.Guid : app.Name, wanted))
      return std::move(app);
  }
  return Fail(runtime::i18n::T(
      by_guid ? "App '{{.ID}}' was not found." : "App '{{.Name}}' was not found.", fields));
}

}  // namespace

Result<api::models::resource::ServiceAlias> FindAliasByName(
    api::repositories::ServiceAliasRepository& repository, const std::string& space_guid,
    const std::string& name) {
  auto alias = repository.AliasByNameInSpace(space_guid, name);
  if (!alias) {
    return Fail(runtime::i18n::T("Could not get service alias '{{.ServiceAlias}}'.\n",
                                 {{"ServiceAlias", EntityNameColor(name)}}) +
                alias.error().message());
  }
  return alias;
}

Result<api::models::ApplicationSummary> FindAppByName(
    api::repositories::AppServiceSummaryRepository& repository, const std::string& name) {
  return FindApp(repository, name, "Name", false);
}

Result<api::models::ApplicationSummary> FindAppByID(
    api::repositories::AppServiceSummaryRepository& repository, const std::string& guid) {
  return FindApp(repository, guid, "ID", true);
}

Result<api::models::resource::ServiceBinding> FindAliasAppBinding(
    api::repositories::ServiceBindingRepository& repository, const sdk::crn::LazyCRN& alias_crn,
    const std::string& app_guid) {
  std::optional<api::models::resource::ServiceBinding> found;
  Status listed =
      repository.ListBindings([&](const api::models::resource::ServiceBinding& binding) {
        // Both ends must match. The GUID is compared exactly here, unlike in FindApp, so pass the
        // one from the application record rather than text typed by a user.
        if (binding.SourceCrn == alias_crn && binding.TargetCrn.Resource() == app_guid) {
          found = binding;
          // False tells the listing to stop, since one match is enough; true asks for the next
          // binding.
          return false;
        }
        return true;
      });
  // Checked before the match, so that a listing that broke off is not reported as a missing
  // binding.
  if (!listed) return Fail(listed.error());
  if (!found) return Fail(runtime::i18n::T("Service binding was not found."));
  return std::move(*found);
}

Result<std::vector<api::models::resource::ServiceBinding>> FindAliasBindings(
    api::repositories::ServiceBindingRepository& repository, const sdk::crn::LazyCRN& alias_crn) {
  std::vector<api::models::resource::ServiceBinding> found;
  Status listed =
      repository.ListBindings([&](const api::models::resource::ServiceBinding& binding) {
        // Has no early stop, because an alias can be bound to several applications. No match gives
        // an empty vector, which is a success and is left to the caller to present.
        if (binding.SourceCrn == alias_crn) found.push_back(binding);
        return true;
      });
  if (!listed) return Fail(listed.error());
  return found;
}

sdk::crn::CRN GenerateAppCRN(const sdk::configuration::core_config::Reader& config,
                             const std::string& app_guid) {
  // No instance segment is set, which accounts for the empty part between two colons in the
  // finished text. For space "s1" and application "a1" it ends in "s/s1::cf-application:a1".
  sdk::crn::CRN crn;
  crn.Scheme = "crn";
  crn.Version = "v1";
  crn.CName = config.CloudName();
  crn.CType = config.CloudType();
  crn.ServiceName = "zantrel";
  crn.Region = config.Region().Name;
  crn.ScopeType = "s";
  crn.Scope = config.SpaceFields().GUID;
  crn.ResourceType = "cf-application";
  crn.Resource = app_guid;
  return crn;
}

bool IsServiceBindable(const api::models::resource::Service& service) {
  const auto metadata = service.GetMetadata();
  // The pointer refers into the local metadata, so that variable must live as long as it is used.
  // It is null when the variant holds another kind of metadata, and the answer is then false.
  const auto* resource = std::get_if<api::models::resource::ServiceResourceMetadata>(&metadata);
  return resource != nullptr && resource->Service.Bindable;
}

Result<api::models::resource::ServiceBinding> FindBinding(
    api::repositories::RepositoryLocator& locator, const std::string& space_guid,
    const std::string& alias_name, const std::string& app_name) {
  auto alias = FindAliasByName(locator.ServiceAliasRepository(), space_guid, alias_name);
  if (!alias) return Fail(alias.error());
  auto app = FindAppByName(locator.AppServiceSummaryRepository(), app_name);
  if (!app) return Fail(app.error());
  // Takes the GUID from the record found, not the typed name, so letter case in the name no longer
  // matters at this point.
  return FindAliasAppBinding(locator.ServiceBindingRepository(), alias->CRN, app->Guid);
}

}  // namespace zt::commands::resource
