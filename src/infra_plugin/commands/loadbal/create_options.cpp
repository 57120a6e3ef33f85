// "sk loadbal create-options": the prices a load balancer can be ordered at, cheapest first.
#include "infra_api/datatypes/records/Product_Item_Price.h"
#include "infra_plugin/cells/formatters.h"
#include "infra_plugin/cells/lbsort.h"
#include "infra_plugin/commands/kit/errors.h"
#include "infra_plugin/commands/loadbal/loadbal_command.h"
#include "infra_plugin/managers/loadbal_manager.h"
#include "sdk/terminal/table.h"
#include "sdk/terminal/ui.h"

namespace zt::infra_plugin::commands::loadbal {
namespace {

// Fetches the load balancer product items, sorts them and prints one row for each. The Price ID
// column holds the value that the create command takes as PRICE_ID. A failed read returns before
// any table is made.
class CreateOptions final : public LoadbalCommand {
 public:
  using LoadbalCommand::LoadbalCommand;
  Status Run(cmdline::Context& context);
};

}  // namespace

extern constexpr kit::CommandDefinition kCreateOptions = {
    .Name = "create-options",
    .Description = "Get price options to create a load balancer with",
    .Usage = "${COMMAND_NAME} sk loadbal create-options",
    .Run = &kit::Run<CreateOptions>,
};

using i18n::T;

Status CreateOptions::Run(cmdline::Context& /*context*/) {
  auto items = LoadBalancerManager.GetLBPackages();
  if (!items) {
    return Fail(
        kit::FailureError("Failed to get load balancer product packages.", {}, items.error()));
  }
  // Must follow the error check, since it dereferences the result. The loop below walks the same
  // items in their new order.
  cells::Sort(cells::LBProductItemByPrice(*items));
  auto table = UI.Table({T("Price ID"), T("Capacity"), T("Description"), T("Price")});
  for (const auto& item : *items) {
    // Both stay absent for an item without prices, which still gets its row. Otherwise the ID and
    // the fee come from the same first price, so the row never pairs one price's ID with another's
    // fee.
    std::optional<std::int64_t> price_id;
    std::optional<infra_api::datatypes::Float64> fee;
    if (!item.Prices.empty()) {
      price_id = item.Prices.front().Id;
      fee = item.Prices.front().RecurringFee;
    }
    table->Add({cells::FormatIntPointer(price_id), cells::FormatSKFloatPointerToInt(item.Capacity),
                cells::FormatStringPointer(item.Description),
                cells::FormatSKFloatPointerToFloat(fee)});
  }
  table->Print();
  return {};
}

}  // namespace zt::infra_plugin::commands::loadbal
