// The one place where the platform side is wired together: from the configuration and one
// REST client the locator builds the eleven API clients and one repository of each kind,
// and hands each out through its getter (the same object on every call). Nothing is sent
// while it is built; the clients ask the endpoint locator for their base URL on every
// request, so a repository taken before the API endpoint changes follows the change.
//
// Adding a repository: its interface's forward declaration, one getter here, one member
// and one line of construction in repository_locator.cpp.
#pragma once

#include <memory>

namespace zt::sdk::configuration::core_config {
class ReadWriter;
}
namespace zt::sdk::rest {
class Client;
}
namespace zt::sdk::authentication {
class UAARepository;
}

namespace zt::api::repositories {

class APIKeyRepository;
class AccountRepository;
class AppServiceSummaryRepository;
class CCInfoRepository;
class CLIInfoRepository;
class CertificateRepository;
class ContainerGroupRepository;
class ContainerGroupRouteRepository;
class DomainRepository;
class IAMRepositoryFactory;
class KVRPInfoRepository;
class LoginRepository;
class OrgRepository;
class PluginRepository;
class QuotaDefinitionRepository;
class QuotaRepository;
class RegionRepository;
class ResourceCatalogRepository;
class ResourceGroupRepository;
class ServiceAliasRepository;
class ServiceBindingRepository;
class ServiceIDRepository;
class ServiceInstanceRepository;
class ServiceKeyRepository;
class ServicePolicyRepository;
class ServiceRoleRepository;
class SpaceRepository;
class TemplateRepository;
class UsageRepository;
class UserPolicyRepository;
class UserRepository;

class RepositoryLocator {
 public:
  virtual ~RepositoryLocator() = default;

  virtual api::repositories::APIKeyRepository& APIKeyRepository() = 0;
  virtual api::repositories::AccountRepository& AccountRepository() = 0;
  virtual api::repositories::AppServiceSummaryRepository& AppServiceSummaryRepository() = 0;
  virtual api::repositories::CCInfoRepository& CCInfoRepository() = 0;
  virtual api::repositories::CLIInfoRepository& CLIInfoRepository() = 0;
  virtual api::repositories::CertificateRepository& CertificateRepository() = 0;
  virtual api::repositories::ContainerGroupRepository& ContainerGroupRepository() = 0;
  virtual api::repositories::ContainerGroupRouteRepository& ContainerGroupRouteRepository() = 0;
  virtual api::repositories::DomainRepository& DomainRepository() = 0;
  // Makes the identity token client, with or without discovery.
  virtual api::repositories::IAMRepositoryFactory& IAMRepositoryFactory() = 0;
  // The authorization server's prompts and UAA link.
  virtual api::repositories::LoginRepository& LoginRepository() = 0;
  virtual api::repositories::KVRPInfoRepository& KVRPInfoRepository() = 0;
  virtual api::repositories::OrgRepository& OrgRepository() = 0;
  // The plug-in repositories' list client (not the set of installed plug-ins).
  virtual api::repositories::PluginRepository& PluginRepository() = 0;
  virtual api::repositories::QuotaDefinitionRepository& QuotaDefinitionRepository() = 0;
  virtual api::repositories::QuotaRepository& QuotaRepository() = 0;
  virtual api::repositories::RegionRepository& RegionRepository() = 0;
  virtual api::repositories::ResourceCatalogRepository& ResourceCatalogRepository() = 0;
  virtual api::repositories::ResourceGroupRepository& ResourceGroupRepository() = 0;
  virtual api::repositories::ServiceAliasRepository& ServiceAliasRepository() = 0;
  virtual api::repositories::ServiceBindingRepository& ServiceBindingRepository() = 0;
  virtual api::repositories::ServiceIDRepository& ServiceIDRepository() = 0;
  virtual api::repositories::ServiceInstanceRepository& ServiceInstanceRepository() = 0;
  virtual api::repositories::ServiceKeyRepository& ServiceKeyRepository() = 0;
  // Access policies of service IDs.
  virtual api::repositories::ServicePolicyRepository& ServicePolicyRepository() = 0;
  virtual api::repositories::ServiceRoleRepository& ServiceRoleRepository() = 0;
  virtual api::repositories::SpaceRepository& SpaceRepository() = 0;
  // Application templates in the user's language.
  virtual api::repositories::TemplateRepository& TemplateRepository() = 0;
  // The metering service.
  virtual api::repositories::UsageRepository& UsageRepository() = 0;
  // Access policies of users.
  virtual api::repositories::UserPolicyRepository& UserPolicyRepository() = 0;
  // Cloud Foundry roles of users in organisations and spaces.
  virtual api::repositories::UserRepository& UserRepository() = 0;
  // The UAA token client over the bare REST client.
  virtual sdk::authentication::UAARepository& UAARepository() = 0;
};

// Both must outlive the locator. Cannot fail.
std::unique_ptr<RepositoryLocator> NewRepositoryLocator(
    sdk::configuration::core_config::ReadWriter& config, sdk::rest::Client& client);

}  // namespace zt::api::repositories
