/*
 * Reads orders back from the calls the fake API recorded: PlacedOrder searches from the newest
 * call and returns its parameters array, whose order container PriceIds then reduces to price ids
 * in sent order.
 */
#include "infra_plugin/commands/block/order_fixture.h"

#include <nlohmann/json.hpp>

#include "support/infra_calls.h"

namespace zt::testing {

nlohmann::json SkBlockOrderTest::PlacedOrder() const {
  const auto calls = api_.Calls();
  for (auto it = calls.rbegin(); it != calls.rend(); ++it) {
    if (it->request.path.find("placeOrder") != std::string::npos) {
      return json::parse(it->request.body)["parameters"];
    }
  }
  // JSON null means that no order was sent.
  return json();
}

std::vector<int> SkBlockOrderTest::PriceIds(const json& order) {
  std::vector<int> ids;
  for (const auto& price : order["prices"]) ids.push_back(price["id"]);
  return ids;
}

}  // namespace zt::testing
