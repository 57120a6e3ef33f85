/*
 * Builds the region and CLI information repositories together on first request and hands out
 * references to them. Both accessors go through Get, which keeps one Repositories object in the
 * shared services, so asking for either creates both.
 */
#include "commands/root/repositories.h"

#include <memory>

#include "api/cli_info_repository.h"
#include "api/clients/api_client.h"
#include "api/clients/service_clients.h"
#include "api/region_repository.h"
#include "commands/shared_services.h"
#include "sdk/common/rest/client.h"
#include "sdk/configuration/core_config/repository.h"

namespace zt::commands::root {
namespace {

// Made on first use and kept for the run.
struct Repositories {
  // Declared before the region repository that is built from it: members are destroyed in reverse
  // order, so the client goes last.
  std::unique_ptr<api::clients::APIClient> kvrp_client;
  std::unique_ptr<api::RegionRepository> regions;
  std::unique_ptr<api::CLIInfoRepository> cli_info;
};

Repositories& Get(SharedServices& services) {
  return services.Shared<Repositories>([&services] {
    auto repositories = std::make_unique<Repositories>();
    auto& rest = *services.RESTClient();
    repositories->kvrp_client = api::clients::NewKVRPAPIClient(services.Config(), rest);
    // Needs the client made in the step before, so these two assignments cannot be swapped.
    repositories->regions = api::NewRegionRepository(services.Config(), *repositories->kvrp_client);
    repositories->cli_info = api::NewCLIInfoRepository(services.Config(), rest);
    return repositories;
  });
}

}  // namespace

api::RegionRepository& RegionRepository(SharedServices& services) { return *Get(services).regions; }

api::CLIInfoRepository& CLIInfoRepository(SharedServices& services) {
  return *Get(services).cli_info;
}

}  // namespace zt::commands::root
