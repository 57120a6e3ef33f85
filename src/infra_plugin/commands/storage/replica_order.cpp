/*
 * Orders a replica of a volume. The options are checked one after another, so the first bad one
 * decides the message, and the user is asked about charges only when they have all passed. The
 * order is then placed and its receipt printed.
 */
#include "infra_api/datatypes/records/Container_Product_Order_Receipt.h"
#include "infra_plugin/cells/kit.h"
#include "infra_plugin/commands/storage/storage_commands.h"
#include "infra_plugin/managers/storage_manager.h"
#include "sdk/terminal/ui.h"
#include "toolkit/product.h"

namespace zt::infra_plugin::commands::storage {

using i18n::T;

Status RunReplicaOrder(const Space& space, UI& ui, StorageManager& storage,
                       cmdline::Context& context) {
  auto id = VolumeIdArgument(space, context);
  if (!id) return Fail(id.error());
  const i18n::Fields hint = {{"CommandName", toolkit::CLIName()}};
  const std::string schedule = context.String("snapshot-schedule");
  // An empty schedule fails this test too, so it needs no check of its own.
  if (!IsScheduleType(schedule)) {
    return Fail(UsageError(
        "Incorrect Usage: [-s|--snapshot-schedule] is required, options are: HOURLY, DAILY, "
        "WEEKLY."));
  }
  const std::string datacenter = context.String("datacenter");
  if (datacenter.empty()) return Fail(UsageError(space.replica_datacenter_usage, hint));
  const double tier = context.Float("tier");
  // A tier of 0 counts as not chosen and goes to the order as 0; 3 would be refused.
  if (tier != 0 && !IsTier(tier)) {
    return Fail(UsageError("Incorrect Usage: [-t|--tier] is optional, options are: 0.25,2,4,10."));
  }
  const std::int64_t iops = context.Int64("iops");
  // Here 0 skips the check, whereas the snapshot order checks a 0 that was given.
  if (iops != 0) {
    if (auto checked = CheckIops(space, iops); !checked) return Fail(checked.error());
  }
  std::string os_type;
  // Where the namespace has no OS type, the flag is not read and the order gets an empty string.
  if (space.os_type) {
    os_type = context.String("os-type");
    if (!os_type.empty() && cells::StringInSlice(os_type, OsTypes()) < 0) {
      return Fail(
          UsageError("Incorrect Usage: -o|--os-type is optional, options are: "
                     "HYPER_V,LINUX,VMWARE,WINDOWS_2008,WINDOWS_GPT,WINDOWS,XEN."));
    }
  }
  auto go = kit::ConfirmUnlessForced(
      ui, context, T("This action will incur charges on your account. Continue?"));
  // An error from the question is returned as a failure; a plain "no" ends the run with success
  // and no order.
  if (!go || !*go) return go ? Status() : Fail(go.error());
  auto receipt = storage.OrderReplicantVolume(space.volume_type, *id, schedule, datacenter, tier,
                                              iops, os_type);
  if (!receipt) {
    return Fail(FailureError(
        "Failed to order replicant for volume {{.VolumeID}}.Please verify your options and try "
        "again.\n",
        {{"VolumeID", *id}}, receipt.error()));
  }
  SayReceipt(ui, *receipt);
  return {};
}

}  // namespace zt::infra_plugin::commands::storage
