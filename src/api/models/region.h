// A platform region as the multi-region proxy and the public region list describe it.
#pragma once

#include <string>

namespace zt::toolkit {
class JsonFields;
}

namespace zt::api::models {

// A name with the text shown for it ("geo", "customer", "deployment" of a region).
struct RegionLabel {
  std::string Name;         // "name"
  std::string DisplayName;  // "display_name"
  bool operator==(const RegionLabel&) const = default;
};

struct Region {
  std::string Id;               // "id"
  std::string Name;             // "name"
  std::string DisplayName;      // "display_name"
  std::string Domain;           // "domain"
  std::string APIEndpoint;      // "cf_api": the region's Cloud Foundry API
  std::string ConsoleEndpoint;  // "console_url"
  std::string KVRPEndpoint;     // "kvrp_api": the region's proxy
  std::string Type;             // "type"
  RegionLabel Geolocation;      // "geo"
  RegionLabel Customer;         // "customer"
  RegionLabel Deployment;       // "deployment"
  bool IsHome = false;          // "home"
  bool operator==(const Region&) const = default;
};

void DescribeJson(toolkit::JsonFields& fields, RegionLabel& label);
void DescribeJson(toolkit::JsonFields& fields, Region& region);

}  // namespace zt::api::models
