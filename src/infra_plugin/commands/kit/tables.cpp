/*
 * Lays out records as tables, either on the terminal or as text for a cell of another table. The
 * cost table goes to the run's UI, while both kinds of server list pass through one template into
 * TableText, which prints into a string buffer. Absent values are allowed for: a missing fee
 * counts as zero, and a missing item still gets its row.
 */
#include "infra_plugin/commands/kit/tables.h"

#include <sstream>

#include "infra_api/datatypes/records/Container_Product_Order.h"
#include "infra_api/datatypes/records/Container_Product_Order_Receipt.h"
#include "infra_api/datatypes/records/Hardware.h"
#include "infra_api/datatypes/records/Product_Item.h"
#include "infra_api/datatypes/records/Product_Item_Price.h"
#include "infra_api/datatypes/records/Virtual_Guest.h"
#include "infra_plugin/cells/formatters.h"
#include "infra_plugin/cells/kit.h"
#include "infra_plugin/i18n/i18n.h"
#include "sdk/terminal/table.h"
#include "sdk/terminal/ui.h"
#include "toolkit/number.h"

namespace zt::infra_plugin::commands::kit {

using i18n::T;

void PrintOrderCosts(sdk::terminal::UI& ui,
                     const infra_api::datatypes::Container_Product_Order_Receipt& receipt) {
  auto table = ui.Table({T("item"), T("cost")});
  // Without order details or prices the table is still printed, with its headers alone and no
  // total row.
  if (receipt.OrderDetails && !receipt.OrderDetails->Prices.empty()) {
    double total = 0;
    for (const auto& price : receipt.OrderDetails->Prices) {
      double fee = price.RecurringFee ? price.RecurringFee->value : 0;
      // The total adds the unrounded fees, so it can differ from the sum of the rows: two fees of
      // 0.004 show as 0.00 each but total 0.01.
      total += fee;
      table->Add(
          {cells::FormatStringPointer(price.Item ? price.Item->Description.get() : std::nullopt),
           toolkit::FormatFloat(fee, 'f', 2)});
    }
    table->Add({T("Total monthly cost"), toolkit::FormatFloat(total, 'f', 2)});
  }
  table->Print();
}

std::string TableText(const std::vector<std::string_view>& header_ids,
                      const std::vector<std::vector<std::string>>& rows) {
  std::vector<std::string> headers;
  for (std::string_view id : header_ids) headers.push_back(T(id));
  std::ostringstream buffer;
  sdk::terminal::PrintableTable table(buffer, std::move(headers));
  for (const auto& row : rows) table.Add(row);
  table.Print();
  return buffer.str();
}

namespace {

// Serves both server records because they share the four field names read here.
template <class Server>
std::string ServersTextOf(const std::vector<Server>& servers) {
  // An empty list gives the translated word instead of a table of headers alone.
  if (servers.empty()) return T("none");
  std::vector<std::vector<std::string>> rows;
  for (const auto& server : servers) {
    // Cells meet their headers by position, so this order has to follow the header ids below.
    rows.push_back({cells::FormatStringPointer(server.Hostname),
                    cells::FormatStringPointer(server.Domain),
                    cells::FormatStringPointer(server.PrimaryIpAddress),
                    cells::FormatStringPointer(server.PrimaryBackendIpAddress)});
  }
  return TableText({"hostname", "domain", "public_ip", "private_ip"}, rows);
}

}  // namespace

std::string ServersText(const std::vector<infra_api::datatypes::Virtual_Guest>& servers) {
  return ServersTextOf(servers);
}
std::string ServersText(const std::vector<infra_api::datatypes::Hardware>& servers) {
  return ServersTextOf(servers);
}

}  // namespace zt::infra_plugin::commands::kit
