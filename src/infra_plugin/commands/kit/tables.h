// Tables several sk commands print: the cost table of a placed order, and tables printed into
// the text of one cell of an outer table.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace zt::sdk::terminal {
class UI;
}
namespace zt::infra_api::datatypes {
struct Container_Product_Order_Receipt;
struct Hardware;
struct Virtual_Guest;
}  // namespace zt::infra_api::datatypes

namespace zt::infra_plugin::commands::kit {

// The "item" and "cost" table of a placed order, with the monthly total when it has prices.
void PrintOrderCosts(sdk::terminal::UI& ui,
                     const infra_api::datatypes::Container_Product_Order_Receipt& receipt);

// A table printed into text, to be one cell of an outer table; headers are translated.
std::string TableText(const std::vector<std::string_view>& header_ids,
                      const std::vector<std::vector<std::string>>& rows);
// The "hostname", "domain", "public_ip", "private_ip" table of servers, or "none".
std::string ServersText(const std::vector<infra_api::datatypes::Virtual_Guest>& servers);
std::string ServersText(const std::vector<infra_api::datatypes::Hardware>& servers);

}  // namespace zt::infra_plugin::commands::kit
