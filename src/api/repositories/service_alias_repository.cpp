/*
 * Turns alias calls into requests on one collection path, and the replies into records or errors.
 * Each listing method ends in AliasesWithCallback, which sends the account and instance IDs as
 * query keys and compares names here; the others only supply a filter and a step that keeps or
 * picks aliases. Calls on one alias build their path first, so an ID that is refused there costs
 * no request. Nothing is cached: the account is taken from the configuration at each call that
 * needs it.
 */
#include "api/repositories/service_alias_repository.h"

#include <string>
#include <utility>

#include "api/repositories/repository_kit.h"
#include "runtime/error_kinds/errors.h"
#include "sdk/configuration/core_config/repository.h"
#include "sdk/configuration/core_config/text_fold.h"

namespace zt::api::repositories {
namespace {

using api::models::resource::ServiceAlias;
using api::models::resource::ServiceAliasQueryFilter;
using clients::DecodeInto;
using clients::Reply;
using sdk::configuration::core_config::EqualFoldText;

constexpr std::string_view kAliases = "/v1/resource_aliases";
constexpr std::string_view kModelType = "Service alias";

Error NotFound(std::string_view name) {
  return runtime::error_kinds::NewModelNotFoundError(std::string(kModelType), std::string(name));
}

class serviceAliasRepository final : public ServiceAliasRepository {
 public:
  serviceAliasRepository(const sdk::configuration::core_config::Reader& config,
                         clients::APIClient& client)
      : config_(&config), client_(&client) {}

  Result<ServiceAlias> Alias(std::string_view id) override {
    auto path = AliasPath(id);
    if (!path) return Fail(path.error());
    ServiceAlias alias;
    Reply reply = client_->Get(*path, DecodeInto(alias));
    // The 404 test comes before the general one, so a missing alias is reported as not found with
    // its ID, whatever error the reply carries.
    if (reply.response.status_code == 404) return Fail(NotFound(id));
    if (reply.error) return Fail(*reply.error);
    return alias;
  }

  Result<ServiceAlias> AliasByNameInSpace(std::string_view space_guid,
                                          std::string_view name) override {
    std::optional<ServiceAlias> found;
    // The step returns true to go on and false to stop, so the walk ends at the first match and a
    // later alias of the same name is not seen.
    auto walked = AliasesWithCallback(AccountFilter(), [&](const ServiceAlias& alias) {
      if (alias.ScopeSpaceID() != space_guid || !EqualFoldText(alias.Name, name)) return true;
      // The alias is lent as const for the length of the step, so it has to be copied out.
      found = alias;
      return false;
    });
    // A failed listing is reported before the empty result is looked at; otherwise an unread page
    // could pass for a missing alias.
    if (!walked) return Fail(walked.error());
    if (!found) return Fail(NotFound(name));
    // The optional is not the return type, so without the move the alias would be copied.
    return std::move(*found);
  }

  Result<std::vector<ServiceAlias>> Aliases(
      const std::optional<ServiceAliasQueryFilter>& filter) override {
    std::vector<ServiceAlias> aliases;
    auto walked = AliasesWithCallback(filter, [&aliases](const ServiceAlias& alias) {
      aliases.push_back(alias);
      return true;
    });
    // On failure the aliases gathered from earlier pages are dropped; a caller gets the whole list
    // or the error.
    if (!walked) return Fail(walked.error());
    return aliases;
  }

  Result<std::vector<ServiceAlias>> AliasesInSpace(std::string_view space_guid) override {
    std::vector<ServiceAlias> aliases;
    auto walked = AliasesWithCallback(AccountFilter(), [&](const ServiceAlias& alias) {
      // The request is narrowed by account only, so aliases of other spaces arrive too and are
      // passed over here; the GUID must match exactly.
      if (alias.ScopeSpaceID() == space_guid) aliases.push_back(alias);
      return true;
    });
    if (!walked) return Fail(walked.error());
    return aliases;
  }

  Status AliasesWithCallback(const std::optional<ServiceAliasQueryFilter>& filter,
                             const AliasStep& step) override {
    // Empty fields add no key, so no filter and a filter of empty fields both ask for the bare
    // path. With {"", "i1", "Web"} only resource_instance_id=i1 is sent, and an alias named "web"
    // still reaches the step.
    toolkit::QueryValues query;
    if (filter && !filter->AccountID.empty()) query["account_id"] = {filter->AccountID};
    if (filter && !filter->ServiceInstanceID.empty()) {
      query["resource_instance_id"] = {filter->ServiceInstanceID};
    }
    std::string name = filter ? filter->Name : std::string();
    Reply reply = kit::ListResources<ServiceAlias>(
        *client_, PathWithQuery(std::string(kAliases), query), [&name, &step](ServiceAlias& alias) {
          // A name that differs must answer true: false would end the walk at the first alias that
          // does not match.
          if (!name.empty() && !EqualFoldText(alias.Name, name)) return true;
          return step(alias);
        });
    return kit::StatusOf(reply);
  }

  Result<ServiceAlias> CreateAlias(
      const api::models::resource::CreateServiceAliasParams& params) override {
    ServiceAlias created;
    Reply reply = client_->Post(kAliases, params, DecodeInto(created));
    if (reply.error) return Fail(*reply.error);
    return created;
  }

  Status DeleteAlias(std::string_view id) override {
    auto path = AliasPath(id);
    if (!path) return Fail(path.error());
    Reply reply = client_->Delete(*path);
    if (reply.response.status_code == 404) return Fail(NotFound(id));
    return kit::StatusOf(reply);
  }

  Result<std::vector<ServiceAlias>> InstanceAliasByName(std::string_view instance_id,
                                                        std::string_view name) override {
    // The fields are filled by position: account, instance, name. The empty account keeps
    // account_id out of the query.
    return Aliases(ServiceAliasQueryFilter{"", std::string(instance_id), std::string(name)});
  }

  Result<std::vector<ServiceAlias>> InstanceAliases(std::string_view instance_id) override {
    return Aliases(ServiceAliasQueryFilter{"", std::string(instance_id), ""});
  }

  Result<ServiceAlias> UpdateAlias(
      std::string_view id, const api::models::resource::UpdateServiceAliasParams& params) override {
    auto path = AliasPath(id);
    if (!path) return Fail(path.error());
    ServiceAlias updated;
    Reply reply = client_->Patch(*path, params, DecodeInto(updated));
    if (reply.response.status_code == 404) return Fail(NotFound(id));
    if (reply.error) return Fail(*reply.error);
    return updated;
  }

 private:
  static Result<std::string> AliasPath(std::string_view id) {
    auto segment = RequiredPathSegment("service alias ID", id);
    if (!segment) return Fail(segment.error());
    return std::string(kAliases) + "/" + *segment;
  }

  ServiceAliasQueryFilter AccountFilter() const {
    // Built anew for each listing, so a change of the targeted account counts from the next call
    // on. An empty GUID leaves account_id out.
    return ServiceAliasQueryFilter{config_->Account().GUID, "", ""};
  }

  const sdk::configuration::core_config::Reader* config_;
  clients::APIClient* client_;
};

}  // namespace

std::unique_ptr<ServiceAliasRepository> NewServiceAliasRepository(
    const sdk::configuration::core_config::Reader& config,
    clients::APIClient& resource_controller_client) {
  return std::make_unique<serviceAliasRepository>(config, resource_controller_client);
}

}  // namespace zt::api::repositories
