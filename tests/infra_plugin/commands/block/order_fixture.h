// The fixture of the "zt sk block" order tests (volume-order, volume-options,
// volume-set-lun-id, the namespace's help and the listing over XML-RPC): the last order
// placed and the replies an order needs.
#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "infra_plugin/commands/storage/storage_fixture.h"
#include "support/infra_calls.h"

namespace zt::testing {

class SkBlockOrderTest : public StorageEndToEnd {
 protected:
  using json = nlohmann::json;

  // The order container of the last placeOrder, and its second argument.
  json PlacedOrder() const {
    const auto calls = api_.Calls();
    for (auto it = calls.rbegin(); it != calls.rend(); ++it) {
      if (it->request.path.find("placeOrder") != std::string::npos) {
        return json::parse(it->request.body)["parameters"];
      }
    }
    return json();
  }
  static std::vector<int> PriceIds(const json& order) {
    std::vector<int> ids;
    for (const auto& price : order["prices"]) ids.push_back(price["id"]);
    return ids;
  }
  void AnswerOrder() {
    Reply("GET Skarneth_Location_Datacenter/getDatacenters", R"([{"id":1854895,"name":"dal09"}])");
    Reply("GET Skarneth_Product_Package/getAllObjects", Package());
    Reply("POST Skarneth_Product_Order/placeOrder", R"({"orderId":77,"placedOrder":{"items":[{"description":"x"}]}})");
  }
};

}  // namespace zt::testing
