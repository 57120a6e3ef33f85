/*
 * Counts the account's volumes per datacenter and prints one row for each datacenter name found.
 */
#include <map>

#include "infra_api/datatypes/records/Location.h"
#include "infra_api/datatypes/records/Network_Service_Resource.h"
#include "infra_plugin/commands/storage/storage_commands.h"
#include "infra_plugin/managers/storage_manager.h"
#include "sdk/terminal/table.h"
#include "sdk/terminal/ui.h"

namespace zt::infra_plugin::commands::storage {

using i18n::T;

Status RunVolumeCount(const Space& space, UI& ui, StorageManager& storage,
                      cmdline::Context& context) {
  // The fixed arguments take the places of user name, storage type and order, which RunVolumeList
  // fills from its flags.
  auto volumes = storage.ListVolumes(space.volume_type, context.String("datacenter"), "", "", 0);
  if (!volumes) {
    return Fail(FailureError("Failed to list volumes on your account.\n", {}, volumes.error()));
  }
  // Keys compare byte by byte, so a name starting with "D" is listed before one starting with "a".
  std::map<std::string, std::int64_t> counts;  // byte order
  for (const auto& volume : *volumes) {
    const auto& resource = volume.ServiceResource;
    // A volume without a datacenter name is left out, so the counts can add up to less than the
    // number of volumes.
    if (resource && resource->Datacenter && resource->Datacenter->Name) {
      ++counts[*resource->Datacenter->Name];
    }
  }
  auto table = ui.Table({T("Data center"), T("count")});
  for (const auto& [name, count] : counts) table->Add({name, std::to_string(count)});
  table->Print();
  return {};
}

}  // namespace zt::infra_plugin::commands::storage
