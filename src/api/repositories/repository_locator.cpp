#include "api/repositories/repository_locator.h"

#include "api/repositories/account_repository.h"
#include "api/repositories/api_key_repository.h"
#include "api/repositories/app_service_summary_repository.h"
#include "api/repositories/cc_info_repository.h"
#include "api/repositories/cli_info_repository.h"
#include "api/clients/service_clients.h"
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
#include "api/repositories/repository_support.h"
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

namespace zt::api {
namespace {

using clients::APIClient;

class repositoryLocator final : public RepositoryLocator {
 public:
  repositoryLocator(sdk::configuration::core_config::ReadWriter& config,
                    sdk::common::rest::Client& client)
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
        uaaRepo(sdk::authentication::NewUAARepository(config, support::BorrowedClient(client))),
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

  api::APIKeyRepository& APIKeyRepository() override { return *apiKeyRepository; }
  api::AccountRepository& AccountRepository() override { return *accountRepo; }
  api::AppServiceSummaryRepository& AppServiceSummaryRepository() override {
    return *appServiceSummaryRepo;
  }
  api::CCInfoRepository& CCInfoRepository() override { return *ccInfoRepo; }
  api::CLIInfoRepository& CLIInfoRepository() override { return *cliInfoRepo; }
  api::CertificateRepository& CertificateRepository() override { return *certificateRepo; }
  api::ContainerGroupRepository& ContainerGroupRepository() override { return *containerGroupRepo; }
  api::ContainerGroupRouteRepository& ContainerGroupRouteRepository() override {
    return *containerGroupRouteRepo;
  }
  api::DomainRepository& DomainRepository() override { return *domainRepo; }
  api::IAMRepositoryFactory& IAMRepositoryFactory() override { return *iamRepoFactory; }
  api::LoginRepository& LoginRepository() override { return *loginRepo; }
  api::KVRPInfoRepository& KVRPInfoRepository() override { return *kvrpInfoRepo; }
  api::OrgRepository& OrgRepository() override { return *orgRepo; }
  api::PluginRepository& PluginRepository() override { return *pluginRepo; }
  api::QuotaDefinitionRepository& QuotaDefinitionRepository() override {
    return *quotaDefinitionRepository;
  }
  api::QuotaRepository& QuotaRepository() override { return *quotaRepo; }
  api::RegionRepository& RegionRepository() override { return *regionRepo; }
  api::ResourceCatalogRepository& ResourceCatalogRepository() override {
    return *resourceCatalogRepository;
  }
  api::ResourceGroupRepository& ResourceGroupRepository() override {
    return *resourceGroupRepository;
  }
  api::ServiceAliasRepository& ServiceAliasRepository() override { return *serviceAliasRepository; }
  api::ServiceBindingRepository& ServiceBindingRepository() override {
    return *serviceBindingRepository;
  }
  api::ServiceInstanceRepository& ServiceInstanceRepository() override {
    return *serviceInstanceRepository;
  }
  api::ServiceIDRepository& ServiceIDRepository() override { return *serviceIDRepository; }
  api::ServiceKeyRepository& ServiceKeyRepository() override { return *serviceKeyRepository; }
  api::ServicePolicyRepository& ServicePolicyRepository() override {
    return *servicePolicyRepository;
  }
  api::ServiceRoleRepository& ServiceRoleRepository() override { return *serviceRoleRepository; }
  api::SpaceRepository& SpaceRepository() override { return *spaceRepo; }
  api::TemplateRepository& TemplateRepository() override { return *templateRepo; }
  api::UsageRepository& UsageRepository() override { return *usageRespository; }
  api::UserPolicyRepository& UserPolicyRepository() override { return *userPolicyRepository; }
  api::UserRepository& UserRepository() override { return *userRepo; }
  sdk::authentication::UAARepository& UAARepository() override { return *uaaRepo; }

 private:
  sdk::configuration::core_config::ReadWriter* config_;
  // The eleven API clients, in the order they are built.
  std::unique_ptr<APIClient> kvrp_;
  std::unique_ptr<APIClient> cc_;
  std::unique_ptr<APIClient> usage_;
  std::unique_ptr<APIClient> account_v2_;
  std::unique_ptr<APIClient> account_v1_;
  std::unique_ptr<APIClient> container_;
  std::unique_ptr<APIClient> console_;
  std::unique_ptr<APIClient> iam_;
  std::unique_ptr<APIClient> resource_manager_;
  std::unique_ptr<APIClient> resource_controller_;
  std::unique_ptr<APIClient> catalog_;
  // The repositories, in the order they are built.
  std::unique_ptr<api::RegionRepository> regionRepo;
  std::unique_ptr<api::OrgRepository> orgRepo;
  std::unique_ptr<api::QuotaRepository> quotaRepo;
  std::unique_ptr<api::SpaceRepository> spaceRepo;
  std::unique_ptr<api::AppServiceSummaryRepository> appServiceSummaryRepo;
  std::unique_ptr<api::DomainRepository> domainRepo;
  std::unique_ptr<api::CCInfoRepository> ccInfoRepo;
  std::unique_ptr<api::KVRPInfoRepository> kvrpInfoRepo;
  std::unique_ptr<api::CLIInfoRepository> cliInfoRepo;
  std::unique_ptr<api::AccountRepository> accountRepo;
  std::unique_ptr<api::PluginRepository> pluginRepo;
  std::unique_ptr<api::LoginRepository> loginRepo;
  std::unique_ptr<api::IAMRepositoryFactory> iamRepoFactory;
  std::unique_ptr<sdk::authentication::UAARepository> uaaRepo;
  std::unique_ptr<api::ResourceGroupRepository> resourceGroupRepository;
  std::unique_ptr<api::QuotaDefinitionRepository> quotaDefinitionRepository;
  std::unique_ptr<api::ServiceInstanceRepository> serviceInstanceRepository;
  std::unique_ptr<api::ResourceCatalogRepository> resourceCatalogRepository;
  std::unique_ptr<api::ServiceAliasRepository> serviceAliasRepository;
  std::unique_ptr<api::ServiceBindingRepository> serviceBindingRepository;
  std::unique_ptr<api::ServiceKeyRepository> serviceKeyRepository;
  std::unique_ptr<api::CertificateRepository> certificateRepo;
  std::unique_ptr<api::ContainerGroupRepository> containerGroupRepo;
  std::unique_ptr<api::ContainerGroupRouteRepository> containerGroupRouteRepo;
  std::unique_ptr<api::TemplateRepository> templateRepo;
  std::unique_ptr<api::UsageRepository> usageRespository;
  std::unique_ptr<api::APIKeyRepository> apiKeyRepository;
  std::unique_ptr<api::ServiceIDRepository> serviceIDRepository;
  std::unique_ptr<api::ServicePolicyRepository> servicePolicyRepository;
  std::unique_ptr<api::ServiceRoleRepository> serviceRoleRepository;
  std::unique_ptr<api::UserPolicyRepository> userPolicyRepository;
  std::unique_ptr<api::UserRepository> userRepo;
};

}  // namespace

std::unique_ptr<RepositoryLocator> NewRepositoryLocator(
    sdk::configuration::core_config::ReadWriter& config, sdk::common::rest::Client& client) {
  return std::make_unique<repositoryLocator>(config, client);
}

}  // namespace zt::api
