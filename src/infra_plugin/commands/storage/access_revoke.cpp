/*
 * Revokes hosts' access to a volume by giving RunAccessChange the revoke wording and a callback
 * that makes the storage call.
 */
#include "infra_plugin/commands/storage/access_change.h"

namespace zt::infra_plugin::commands::storage {

Status RunAccessRevoke(const Space& space, UI& ui, StorageManager& storage,
                       managers::NetworkManager& network, cmdline::Context& context) {
  // Filled by position: failure, virtual server, hardware, IP address, subnet. This is not the
  // order of the lists in the callback below.
  static constexpr AccessTexts kTexts = {
      "Failed to revoke access to volume {{.VolumeID}}.\n",
      "Access to {{.VolumeId}} was revoked for virtual server {{.VsID}}.",
      "Access to {{.VolumeId}} was revoked for hardware server {{.HwID}}.",
      "Access to {{.VolumeId}} was revoked for IP address {{.IP}}.",
      "Access to {{.VolumeId}} was revoked for subnet {{.Subnet}}.",
  };
  return RunAccessChange(space, ui, network, context, kTexts,
                         [&storage](std::int64_t volume, const managers::IdList& hardware,
                                    const managers::IdList& virtual_servers,
                                    const managers::IdList& ips, const managers::IdList& subnets) {
                           // Hardware comes before virtual servers here. The four lists share one
                           // type, so a swapped pair would still compile and revoke the wrong
                           // hosts.
                           auto done = storage.DeauthorizeHostToVolume(
                               volume, hardware, virtual_servers, ips, subnets);
                           // Only success or the error is passed on.
                           return done ? Status() : Fail(done.error());
                         });
}

}  // namespace zt::infra_plugin::commands::storage
