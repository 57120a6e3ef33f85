// catalog service-marketplace: the catalog's service offerings, optionally only the Cloud
// Foundry or only the RC-compatible ones, with the object-storage service always listed.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "catalog_plugin/command/command.h"
#include "catalog_plugin/models/entry.h"
#include "toolkit/error.h"

namespace zt::catalog_plugin::api {
class ResourceCatalogRepository;
}

namespace zt::catalog_plugin::commands {

std::unique_ptr<command::Command> NewMarketplace();

// The object-storage service, looked up in the global scope: the first hit, or none.
Result<std::optional<models::Entry>> getBDP(api::ResourceCatalogRepository& repository);
// Appends the object-storage service at the end unless the list already names it.
Result<std::vector<models::Entry>> appendBDPService(api::ResourceCatalogRepository& repository,
                                                    std::vector<models::Entry> entries);

}  // namespace zt::catalog_plugin::commands
