/*
 * Holds what several storage commands share: reading the volume id, printing an order receipt and
 * checking order options. The checks return their result and print nothing, so each caller decides
 * when to stop.
 */
#include "infra_plugin/commands/storage/storage_commands.h"

#include "cmdline/app.h"
#include "infra_api/datatypes/records/Billing_Order.h"
#include "infra_api/datatypes/records/Billing_Order_Item.h"
#include "infra_api/datatypes/records/Container_Product_Order_Receipt.h"
#include "sdk/terminal/ui.h"
#include "toolkit/product.h"

namespace zt::infra_plugin::commands::storage {

using i18n::T;

Result<std::int64_t> VolumeIdArgument(const Space& space, const cmdline::Context& context) {
  return kit::OnlyIdArgument(context,
                             "Incorrect Usage: The volume ID has to be a positive integer.",
                             space.ids_at_least_one);
}

i18n::Fields OrderFields(const infra_api::datatypes::Container_Product_Order_Receipt& receipt) {
  if (receipt.OrderId) return {{"OrderID", *receipt.OrderId}};
  return {{"OrderID", "-"}};
}

void SayReceipt(UI& ui, const infra_api::datatypes::Container_Product_Order_Receipt& receipt) {
  ui.Ok();
  ui.Say(T("Order {{.OrderID}} was placed.", OrderFields(receipt)));
  // The placed order is optional; without it the order line stands alone.
  if (!receipt.PlacedOrder) return;
  for (const auto& item : receipt.PlacedOrder->Items) {
    ui.Say(" > " + item.Description.value_or("-"));
    ui.Say("");
  }
}

// Built on the first call and kept for the rest of the run, so the returned reference stays valid.
const std::vector<std::string>& OsTypes() {
  static const std::vector<std::string> types = {"HYPER_V",     "LINUX",   "VMWARE", "WINDOWS_2008",
                                                 "WINDOWS_GPT", "WINDOWS", "XEN"};
  return types;
}

// Exact comparison works because all four values have an exact binary form. 0 is refused, so
// callers that allow "no tier" test for it first.
bool IsTier(double tier) { return tier == 0.25 || tier == 2 || tier == 4 || tier == 10; }

Status CheckIops(const Space& space, std::int64_t iops) {
  const i18n::Fields fields = {{"CommandName", toolkit::CLIName()}};
  // The range comes first: 50 gets the range message, 150 passes it and fails the multiple test,
  // and 100 and 6000 are both accepted.
  if (iops < 100 || iops > 6000) return Fail(UsageError(space.iops_range_usage, fields));
  if (iops % 100 != 0) return Fail(UsageError(space.iops_multiple_usage, fields));
  return {};
}

}  // namespace zt::infra_plugin::commands::storage
