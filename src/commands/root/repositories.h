// The platform repositories the root commands use, taken from the shared services.
#pragma once

namespace zt::api {
class CLIInfoRepository;
class RegionRepository;
}  // namespace zt::api

namespace zt::commands {
class SharedServices;
}

namespace zt::commands::root {

api::RegionRepository& RegionRepository(SharedServices& services);
api::CLIInfoRepository& CLIInfoRepository(SharedServices& services);

}  // namespace zt::commands::root
