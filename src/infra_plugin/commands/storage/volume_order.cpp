/*
 * Checks the flags of a new volume order, asks the user to accept the charges, places the order
 * and prints the receipt. The checks stop at the first problem, so one usage error is reported at
 * a time. The storage type decides which of IOPS and tier is needed, and the other one must be
 * left out.
 */
#include "infra_api/datatypes/records/Container_Product_Order_Receipt.h"
#include "infra_plugin/cells/kit.h"
#include "infra_plugin/commands/storage/storage_commands.h"
#include "infra_plugin/managers/storage_manager.h"
#include "sdk/terminal/ui.h"
#include "toolkit/product.h"

namespace zt::infra_plugin::commands::storage {

using i18n::T;

Status RunVolumeOrder(const Space& space, UI& ui, StorageManager& storage,
                      cmdline::Context& context) {
  const i18n::Fields hint = {{"CommandName", toolkit::CLIName()}};
  const std::string storage_type = context.String("storage-type");
  // The value is compared exactly, so "Performance" is refused.
  if (!context.IsSet("storage-type") ||
      (storage_type != "performance" && storage_type != "endurance")) {
    return Fail(UsageError(space.order_storage_type_usage, hint));
  }
  // Tests just that a size was given; the number goes to the manager unchecked.
  if (!context.IsSet("size")) return Fail(UsageError(space.order_size_usage, hint));
  // Stays empty for a namespace without OS types and is passed on that way.
  std::string os_type;
  if (space.os_type) {
    os_type = context.String("os-type");
    if (!context.IsSet("os-type") || cells::StringInSlice(os_type, OsTypes()) < 0) {
      return Fail(UsageError(
          "Incorrect Usage: -o|--os-type is required, options are: "
          "HYPER_V,LINUX,VMWARE,WINDOWS_2008,WINDOWS_GPT,WINDOWS,XEN.\nRun '{{.CommandName}} sk "
          "block volume-options' to check available options.",
          hint));
    }
  }
  const std::string datacenter = context.String("datacenter");
  // An empty -d counts as given, so it needs the second test, which applies just where the
  // namespace asks for it.
  if (!context.IsSet("datacenter") || (space.order_datacenter_not_empty && datacenter.empty())) {
    return Fail(UsageError(space.order_datacenter_usage, hint));
  }
  const std::int64_t iops = context.Int64("iops");
  const double tier = context.Float("tier");
  if (storage_type == "performance") {
    // An IOPS of 0 is treated as not given, even if typed, and gets the "required" text before
    // CheckIops looks at the number.
    if (iops == 0) return Fail(UsageError(space.order_iops_required_usage, hint));
    if (auto checked = CheckIops(space, iops); !checked) return Fail(checked.error());
    if (tier != 0) {
      return Fail(
          UsageError("Incorrect Usage: -e|--tier can only be specified with endurance volume."));
    }
  } else {
    // Endurance mirrors the branch above: a tier of 0.25 with no IOPS can pass, the same tier with
    // 100 IOPS is refused.
    if (iops != 0) {
      return Fail(
          UsageError("Incorrect Usage: -i|--iops can only be specified with performance volume."));
    }
    if (!IsTier(tier)) return Fail(UsageError(space.order_tier_usage, hint));
  }
  // Comes after all the checks, so the user is not asked to accept charges for an order that would
  // be refused here.
  auto go = kit::ConfirmUnlessForced(
      ui, context, T("This action will incur charges on your account. Continue?"));
  if (!go || !*go) return go ? Status() : Fail(go.error());
  auto receipt =
      storage.OrderVolume(space.volume_type, datacenter, storage_type, os_type,
                          context.Int64("size"), tier, iops, context.Int64("snapshot-size"));
  if (!receipt) return Fail(FailureError(space.order_failed, {}, receipt.error()));
  SayReceipt(ui, *receipt);
  auto fields = OrderFields(*receipt);
  fields["CommandName"] = toolkit::CLIName();
  ui.Say(T(space.order_hint, fields));
  return {};
}

}  // namespace zt::infra_plugin::commands::storage
