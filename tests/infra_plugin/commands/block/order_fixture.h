// The fixture of the "zt sk block" order tests (volume-order, volume-options,
// volume-set-lun-id, the namespace's help and the listing over XML-RPC): the last order
// placed and the replies an order needs.
#pragma once

#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "infra_plugin/commands/storage/storage_fixture.h"

namespace zt::testing {

class SkBlockOrderTest : public StorageEndToEnd {
 protected:
  using json = nlohmann::json;

  // The order container of the last placeOrder, and its second argument.
  json PlacedOrder() const;
  static std::vector<int> PriceIds(const json& order);
  void AnswerOrder() {
    Reply("GET Skarneth_Location_Datacenter/getDatacenters", R"([{"id":1854895,"name":"dal09"}])");
    Reply("GET Skarneth_Product_Package/getAllObjects", Package());
    Reply("POST Skarneth_Product_Order/placeOrder",
          R"({"orderId":77,"placedOrder":{"items":[{"description":"x"}]}})");
  }
};

}  // namespace zt::testing
