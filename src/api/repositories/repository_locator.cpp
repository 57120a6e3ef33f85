/*
 * Builds the whole graph of API clients and repositories in one constructor and from then on only
 * lends it out. The configuration and the REST client flow first into the API clients; these are
 * handed by reference to the repositories, while five objects work from the REST client itself.
 * Several repositories share one client, so a client has to exist before them and outlive them,
 * which the order of the members ensures. The getters do no work beyond dereferencing a pointer
 * that the constructor filled. The interface header only forward-declares the repository types;
 * their full definitions are included here because the owning pointers must be able to delete
 * them.
 */
#include "api/repositories/repository_locator.h"

#include "api/clients/service_clients.h"
#include "api/repositories/account_repository.h"
#include "api/repositories/api_key_repository.h"
#include "api/repositories/app_service_summary_repository.h"
#include "api/repositories/cc_info_repository.h"
#include "api/repositories/cli_info_repository.h"
#include "api/repositories/console_repositories.h"
#include "api/repositories/container_group_repositories.h"
#include "api/repositories/domain_repository.h"
#include "api/repositories/kvrp_info_repository.h"
#include "api/repositories/login_repository.h"
#include "api/repositories/org_repository.h"
#include "api/repositories/plugin_list_repository.h"
#include "api/repositories/policy_repository.h"
#include "api/repositories/quota_repository.h"
#include "api/repositories/region_repository.h"
#include "api/repositories/repository_kit.h"
#include "api/repositories/resource_catalog_repository.h"
#include "api/repositories/resource_group_repository.h"
#include "api/repositories/service_alias_repository.h"
#include "api/repositories/service_instance_repository.h"
#include "api/repositories/service_key_repository.h"
#include "api/repositories/service_role_repository.h"
#include "api/repositories/space_repository.h"
#include "api/repositories/usage_repository.h"
#include "api/repositories/user_repository.h"
#include "sdk/authentication/uaa_repository.h"
#include "sdk/configuration/core_config/repository.h"

namespace zt::api::repositories {
namespace {

using clients::APIClient;

// Holds its clients and repositories through unique_ptr, so it cannot be copied, and a reference
// taken from a getter is valid only while the locator lives. The getters bear the same names as
// the types they return, and inside the class the function name hides the type name. That is why
// the types are written with api::repositories:: in front, and a new getter or member needs the
// same qualification.
class repositoryLocator final : public RepositoryLocator {
 public:
  // Members are initialised in the order of their declaration in the class, whatever the order of
  // this list, so the two are kept the same. A repository built on a client dereferences that
  // client's pointer here; with its member declared above the client's, it would read a pointer
  // not yet constructed. The eleven clients share one static type, so a repository given the wrong
  // one still compiles and the pairing must be checked by eye: quotaRepo takes *kvrp_, for
  // instance, but quotaDefinitionRepository takes *resource_manager_. If a step throws, the
  // members already built are destroyed in reverse order.
  repositoryLocator(sdk::configuration::core_config::ReadWriter& config, sdk::rest::Client& client)
      : config_(&config),
        kvrp_(clients::NewKVRPAPIClient(config, client)),
        cc_(clients::NewCCAPIClient(config, client)),
        usage_(clients::NewUsageAPIClient(config, client)),
        account_v2_(clients::NewV2AccountAPIClient(config, client)),
        account_v1_(clients::NewV1AccountAPIClient(config, client)),
        container_(clients::NewContainerAPIClient(config, client)),
        console_(clients::NewConsoleAPIClient(config, client)),
        iam_(clients::NewIAMAPIClient(config, client)),
        resource_manager_(clients::NewResourceManagerClient(config, client)),
        resource_controller_(clients::NewResourceControllerClient(config, client)),
        catalog_(clients::NewResourceCatalogClient(config, client)),
        regionRepo(NewRegionRepository(config, *kvrp_)),
        orgRepo(NewOrgRepository(config, *kvrp_)),
        quotaRepo(NewQuotaRepository(config, *kvrp_)),
        spaceRepo(NewSpaceRepository(config, *kvrp_)),
        appServiceSummaryRepo(NewAppServiceSummaryRepo(config, *cc_)),
        domainRepo(NewDomainRepository(config, *cc_)),
        ccInfoRepo(NewCCInfoRepository(*cc_)),
        kvrpInfoRepo(NewKVRPInfoRepository(*kvrp_)),
        cliInfoRepo(NewCLIInfoRepository(config, client)),
        accountRepo(NewAccountRepository(config, *account_v2_, *account_v1_)),
        pluginRepo(NewPluginRepository(client)),
        loginRepo(NewLoginRepository(config, client)),
        iamRepoFactory(NewIAMRepositoryFactory(client)),
        uaaRepo(sdk::authentication::NewUAARepository(config, kit::BorrowedClient(client))),
        resourceGroupRepository(NewResourceGroupRepository(config, *resource_manager_)),
        quotaDefinitionRepository(NewQuotaDefinitionRepository(config, *resource_manager_)),
        serviceInstanceRepository(NewServiceInstanceRepository(*resource_controller_)),
        resourceCatalogRepository(NewResourceCatalogRepository(*catalog_)),
        serviceAliasRepository(NewServiceAliasRepository(config, *resource_controller_)),
        serviceBindingRepository(NewServiceBindingRepository(*resource_controller_)),
        serviceKeyRepository(NewServiceKeyRepository(*resource_controller_)),
        certificateRepo(NewCertificateRepository(*console_, config)),
        containerGroupRepo(NewContainerGroupRepository(*container_)),
        containerGroupRouteRepo(NewContainerGroupRouteRepository(*container_)),
        templateRepo(NewTemplateRepository(config, *console_)),
        usageRespository(NewUsageRepository(*usage_)),
        apiKeyRepository(NewAPIKeyRepository(*iam_)),
        serviceIDRepository(NewServiceIDRepository(*iam_)),
        servicePolicyRepository(NewServicePolicyRepository(*iam_)),
        serviceRoleRepository(NewServiceRoleRepository(*iam_)),
        userPolicyRepository(NewUserPolicyRepository(*iam_)),
        userRepo(NewUserRepository(config, *kvrp_)) {}

  // As in the getters below, the pointer is dereferenced without a test, which relies on the
  // constructor's factory call having returned an object. The caller gets a reference and must not
  // delete it.
  api::repositories::APIKeyRepository& APIKeyRepository() override { return *apiKeyRepository; }
  // The one repository here that is built on two API clients, the V2 and the V1 account client.
  api::repositories::AccountRepository& AccountRepository() override { return *accountRepo; }
  api::repositories::AppServiceSummaryRepository& AppServiceSummaryRepository() override {
    return *appServiceSummaryRepo;
  }
  api::repositories::CCInfoRepository& CCInfoRepository() override { return *ccInfoRepo; }
  api::repositories::CLIInfoRepository& CLIInfoRepository() override { return *cliInfoRepo; }
  api::repositories::CertificateRepository& CertificateRepository() override {
    return *certificateRepo;
  }
  api::repositories::ContainerGroupRepository& ContainerGroupRepository() override {
    return *containerGroupRepo;
  }
  api::repositories::ContainerGroupRouteRepository& ContainerGroupRouteRepository() override {
    return *containerGroupRouteRepo;
  }
  api::repositories::DomainRepository& DomainRepository() override { return *domainRepo; }
  // Hands out a factory, not a finished repository. It is built on the REST client alone, so it
  // does not go through iam_, which the API key, service ID, policy and role repositories share.
  api::repositories::IAMRepositoryFactory& IAMRepositoryFactory() override {
    return *iamRepoFactory;
  }
  api::repositories::LoginRepository& LoginRepository() override { return *loginRepo; }
  api::repositories::KVRPInfoRepository& KVRPInfoRepository() override { return *kvrpInfoRepo; }
  api::repositories::OrgRepository& OrgRepository() override { return *orgRepo; }
  api::repositories::PluginRepository& PluginRepository() override { return *pluginRepo; }
  // Not interchangeable with QuotaRepository() despite the similar name: this one works through
  // the resource manager client, the other through kvrp_.
  api::repositories::QuotaDefinitionRepository& QuotaDefinitionRepository() override {
    return *quotaDefinitionRepository;
  }
  api::repositories::QuotaRepository& QuotaRepository() override { return *quotaRepo; }
  api::repositories::RegionRepository& RegionRepository() override { return *regionRepo; }
  api::repositories::ResourceCatalogRepository& ResourceCatalogRepository() override {
    return *resourceCatalogRepository;
  }
  api::repositories::ResourceGroupRepository& ResourceGroupRepository() override {
    return *resourceGroupRepository;
  }
  api::repositories::ServiceAliasRepository& ServiceAliasRepository() override {
    return *serviceAliasRepository;
  }
  // Bindings, aliases, instances and keys come from four separate repositories that send through
  // the same resource controller client.
  api::repositories::ServiceBindingRepository& ServiceBindingRepository() override {
    return *serviceBindingRepository;
  }
  api::repositories::ServiceInstanceRepository& ServiceInstanceRepository() override {
    return *serviceInstanceRepository;
  }
  api::repositories::ServiceIDRepository& ServiceIDRepository() override {
    return *serviceIDRepository;
  }
  api::repositories::ServiceKeyRepository& ServiceKeyRepository() override {
    return *serviceKeyRepository;
  }
  // Shares iam_ with UserPolicyRepository(); the two are separate objects of different types.
  api::repositories::ServicePolicyRepository& ServicePolicyRepository() override {
    return *servicePolicyRepository;
  }
  api::repositories::ServiceRoleRepository& ServiceRoleRepository() override {
    return *serviceRoleRepository;
  }
  api::repositories::SpaceRepository& SpaceRepository() override { return *spaceRepo; }
  api::repositories::TemplateRepository& TemplateRepository() override { return *templateRepo; }
  api::repositories::UsageRepository& UsageRepository() override { return *usageRespository; }
  api::repositories::UserPolicyRepository& UserPolicyRepository() override {
    return *userPolicyRepository;
  }
  api::repositories::UserRepository& UserRepository() override { return *userRepo; }
  // The return type lives in sdk::authentication, not in api::repositories like the other types
  // returned here.
  sdk::authentication::UAARepository& UAARepository() override { return *uaaRepo; }

 private:
  sdk::configuration::core_config::ReadWriter* config_;
  // The eleven API clients, in the order they are built.
  std::unique_ptr<APIClient> kvrp_;
  // Shared by the app service summary, domain and CC info repositories.
  std::unique_ptr<APIClient> cc_;
  std::unique_ptr<APIClient> usage_;
  // Both account clients go to accountRepo, V2 first and V1 second. As they have the same type,
  // swapping the two arguments would not be caught by the compiler.
  std::unique_ptr<APIClient> account_v2_;
  std::unique_ptr<APIClient> account_v1_;
  // Shared by the container group and container group route repositories.
  std::unique_ptr<APIClient> container_;
  // Shared by the certificate and template repositories.
  std::unique_ptr<APIClient> console_;
  // Shared by five repositories: API keys, service IDs, service policies, service roles and user
  // policies.
  std::unique_ptr<APIClient> iam_;
  // Shared by the resource group and quota definition repositories.
  std::unique_ptr<APIClient> resource_manager_;
  // Shared by the service instance, alias, binding and key repositories.
  std::unique_ptr<APIClient> resource_controller_;
  // Last of the clients. Members are destroyed in reverse order of declaration, so everything
  // below this line is gone before the first client is deleted, and no repository is left holding
  // a reference to a dead client. A new client belongs above this point.
  std::unique_ptr<APIClient> catalog_;
  // The repositories, in the order they are built.
  std::unique_ptr<api::repositories::RegionRepository> regionRepo;
  std::unique_ptr<api::repositories::OrgRepository> orgRepo;
  std::unique_ptr<api::repositories::QuotaRepository> quotaRepo;
  std::unique_ptr<api::repositories::SpaceRepository> spaceRepo;
  std::unique_ptr<api::repositories::AppServiceSummaryRepository> appServiceSummaryRepo;
  std::unique_ptr<api::repositories::DomainRepository> domainRepo;
  std::unique_ptr<api::repositories::CCInfoRepository> ccInfoRepo;
  std::unique_ptr<api::repositories::KVRPInfoRepository> kvrpInfoRepo;
  // Built from the configuration and the REST client, with no API client between, as is loginRepo.
  std::unique_ptr<api::repositories::CLIInfoRepository> cliInfoRepo;
  std::unique_ptr<api::repositories::AccountRepository> accountRepo;
  std::unique_ptr<api::repositories::PluginRepository> pluginRepo;
  std::unique_ptr<api::repositories::LoginRepository> loginRepo;
  std::unique_ptr<api::repositories::IAMRepositoryFactory> iamRepoFactory;
  // Receives the REST client wrapped by kit::BorrowedClient, where the other users of that client
  // take it as a plain reference.
  std::unique_ptr<sdk::authentication::UAARepository> uaaRepo;
  std::unique_ptr<api::repositories::ResourceGroupRepository> resourceGroupRepository;
  std::unique_ptr<api::repositories::QuotaDefinitionRepository> quotaDefinitionRepository;
  std::unique_ptr<api::repositories::ServiceInstanceRepository> serviceInstanceRepository;
  std::unique_ptr<api::repositories::ResourceCatalogRepository> resourceCatalogRepository;
  std::unique_ptr<api::repositories::ServiceAliasRepository> serviceAliasRepository;
  std::unique_ptr<api::repositories::ServiceBindingRepository> serviceBindingRepository;
  std::unique_ptr<api::repositories::ServiceKeyRepository> serviceKeyRepository;
  std::unique_ptr<api::repositories::CertificateRepository> certificateRepo;
  std::unique_ptr<api::repositories::ContainerGroupRepository> containerGroupRepo;
  std::unique_ptr<api::repositories::ContainerGroupRouteRepository> containerGroupRouteRepo;
  std::unique_ptr<api::repositories::TemplateRepository> templateRepo;
  std::unique_ptr<api::repositories::UsageRepository> usageRespository;
  std::unique_ptr<api::repositories::APIKeyRepository> apiKeyRepository;
  std::unique_ptr<api::repositories::ServiceIDRepository> serviceIDRepository;
  std::unique_ptr<api::repositories::ServicePolicyRepository> servicePolicyRepository;
  std::unique_ptr<api::repositories::ServiceRoleRepository> serviceRoleRepository;
  std::unique_ptr<api::repositories::UserPolicyRepository> userPolicyRepository;
  // Declared last and so destroyed first, yet it uses kvrp_, the first client built: the distance
  // does no harm as long as the clients stay above the repositories.
  std::unique_ptr<api::repositories::UserRepository> userRepo;
};

}  // namespace

// Callers see only the interface, since the implementing class is local to this source file. The
// locator keeps using the two arguments by reference and takes no ownership of them.
std::unique_ptr<RepositoryLocator> NewRepositoryLocator(
    sdk::configuration::core_config::ReadWriter& config, sdk::rest::Client& client) {
  return std::make_unique<repositoryLocator>(config, client);
}

}  // namespace zt::api::repositories
