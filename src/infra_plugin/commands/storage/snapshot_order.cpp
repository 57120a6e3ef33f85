/*
 * Orders snapshot space for a volume, or an upgrade of it when that flag is given. The options are
 * checked first, then the user confirms the charges, and only then is the order placed and its
 * receipt printed.
 */
#include "infra_api/datatypes/records/Container_Product_Order_Receipt.h"
#include "infra_plugin/commands/kit/flags.h"
#include "infra_plugin/commands/storage/storage_commands.h"
#include "infra_plugin/managers/storage_manager.h"
#include "sdk/terminal/ui.h"
#include "toolkit/product.h"

namespace zt::infra_plugin::commands::storage {

using i18n::T;

Status RunSnapshotOrder(const Space& space, UI& ui, StorageManager& storage,
                        cmdline::Context& context) {
  auto id = VolumeIdArgument(space, context);
  if (!id) return Fail(id.error());
  const i18n::Fields hint = {{"CommandName", toolkit::CLIName()}};
  // Only the presence of the size is tested; the value is read when the order is made.
  if (!context.IsSet("size")) return Fail(UsageError(space.snapshot_size_usage, hint));
  const double tier = context.Float("tier");
  // A tier of 0 passes even when given, and is sent as 0.
  if (context.IsSet("tier") && tier != 0 && !IsTier(tier)) {
    return Fail(UsageError("Incorrect Usage: [-t|--tier] is optional, options are: 0.25,2,4,10."));
  }
  // A given --iops is checked whatever its value, 0 included.
  const std::int64_t iops = context.Int64("iops");
  // A given 0 fails the lower bound in CheckIops, while a flag left out skips the check.
  if (context.IsSet("iops")) {
    if (auto checked = CheckIops(space, iops); !checked) return Fail(checked.error());
  }
  auto go = kit::ConfirmUnlessForced(
      ui, context, T("This action will incur charges on your account. Continue?"));
  // A refusal ends in success without an order.
  if (!go || !*go) return go ? Status() : Fail(go.error());
  auto receipt = storage.OrderSnapshotSpace(space.volume_type, *id, context.Int64("size"), tier,
                                            iops, kit::Given(context, "upgrade"));
  if (!receipt) {
    return Fail(FailureError(
        "Failed to order snapshot space for volume {{.VolumeID}}.Please verify your options and "
        "try again.\n",
        {{"VolumeID", *id}}, receipt.error()));
  }
  SayReceipt(ui, *receipt);
  return {};
}

}  // namespace zt::infra_plugin::commands::storage
