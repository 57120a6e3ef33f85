#include "infra_plugin/commands/loadbal/loadbal_commands.h"
#include "infra_plugin/commands/network/network_common.h"
#include "infra_plugin/managers/loadbal/loadbal_manager.h"
#include "infra_plugin/utils/formatters.h"
#include "infra_plugin/utils/lbsort.h"
#include "sdk/terminal/table.h"
#include "sdk/terminal/ui.h"

namespace zt::infra_plugin::commands::loadbal {

using i18n::T;

Status OptionsCommand::Run(cmdline::Context& /*context*/) {
  auto items = LoadBalancerManager.GetLBPackages();
  if (!items) {
    return Fail(network::FailureError("Failed to get load balancer product packages.", {},
                                      items.error()));
  }
  utils::Sort(utils::LBProductItemByPrice(*items));
  auto table = UI.Table({T("Price ID"), T("Capacity"), T("Description"), T("Price")});
  for (const auto& item : *items) {
    std::optional<std::int64_t> price_id;
    std::optional<infra_api::datatypes::Float64> fee;
    if (!item.Prices.empty()) {
      price_id = item.Prices.front().Id;
      fee = item.Prices.front().RecurringFee;
    }
    table->Add({utils::FormatIntPointer(price_id), utils::FormatSKFloatPointerToInt(item.Capacity),
                utils::FormatStringPointer(item.Description),
                utils::FormatSKFloatPointerToFloat(fee)});
  }
  table->Print();
  return {};
}

}  // namespace zt::infra_plugin::commands::loadbal
