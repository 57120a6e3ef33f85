/*
 * Orders a copy of an existing volume and prints the receipt, followed by the namespace's hint.
 * The order is placed after the id has parsed and the user has accepted the charges.
 */
#include "infra_api/datatypes/records/Container_Product_Order_Receipt.h"
#include "infra_plugin/commands/storage/storage_commands.h"
#include "infra_plugin/managers/storage_manager.h"
#include "sdk/terminal/ui.h"
#include "toolkit/product.h"

namespace zt::infra_plugin::commands::storage {

using i18n::T;

Status RunVolumeDuplicate(const Space& space, UI& ui, StorageManager& storage,
                          cmdline::Context& context) {
  auto id = VolumeIdArgument(space, context);
  if (!id) return Fail(id.error());
  auto go = kit::ConfirmUnlessForced(
      ui, context, T("This action will incur charges on your account. Continue?"));
  if (!go || !*go) return go ? Status() : Fail(go.error());
  // The sizes, IOPS and tier go to the manager as read from the flags, with no check at this
  // point, so a bad combination surfaces as the error below.
  auto receipt = storage.OrderDuplicateVolume(
      space.volume_type, *id, context.Int64("origin-snapshot-id"), context.Int64("duplicate-size"),
      context.Int64("duplicate-iops"), context.Float("duplicate-tier"),
      context.Int64("duplicate-snapshot-size"));
  if (!receipt) {
    return Fail(FailureError(
        "Failed to order duplicate volume from {{.VolumeID}}.Please verify your options and try "
        "again.\n",
        {{"VolumeID", *id}}, receipt.error()));
  }
  SayReceipt(ui, *receipt);
  auto fields = OrderFields(*receipt);
  // The tool's name joins the receipt's fields, so that one hint text can use both.
  fields["CommandName"] = toolkit::CLIName();
  ui.Say(T(space.order_hint, fields));
  return {};
}

}  // namespace zt::infra_plugin::commands::storage
