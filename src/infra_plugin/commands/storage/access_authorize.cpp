/*
 * Supplies what is particular to granting hosts access to a volume: the message templates and the
 * storage call. RunAccessChange does the rest: it reads the flags, resolves addresses, runs the
 * callback and prints the results.
 */
#include "infra_plugin/commands/storage/access_change.h"

namespace zt::infra_plugin::commands::storage {

Status RunAccessAuthorize(const Space& space, UI& ui, StorageManager& storage,
                          managers::NetworkManager& network, cmdline::Context& context) {
  // The order must follow the fields of AccessTexts, and the placeholders must match the keys
  // RunAccessChange fills in: VolumeID in the failure text, but VolumeId in the four success
  // texts.
  static constexpr AccessTexts kTexts = {
      "Failed to authorize host to volume {{.VolumeID}}.\n",
      "The virtual server {{.VsID}} was authorized to access {{.VolumeId}}.",
      "The hardware server {{.HwID}} was authorized to access {{.VolumeId}}.",
      "The IP address {{.IP}} was authorized to access {{.VolumeId}}.",
      "The subnet {{.Subnet}} was authorized to access {{.VolumeId}}.",
  };
  // Capturing storage by reference is enough, since the callback runs before RunAccessChange
  // returns. Only success or the error is passed back; the call's own result is dropped.
  return RunAccessChange(space, ui, network, context, kTexts,
                         [&storage](std::int64_t volume, const managers::IdList& hardware,
                                    const managers::IdList& virtual_servers,
                                    const managers::IdList& ips, const managers::IdList& subnets) {
                           auto done = storage.AuthorizeHostToVolume(volume, hardware,
                                                                     virtual_servers, ips, subnets);
                           return done ? Status() : Fail(done.error());
                         });
}

}  // namespace zt::infra_plugin::commands::storage
