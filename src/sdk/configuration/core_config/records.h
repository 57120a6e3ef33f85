// The small records kept in the two configuration files. The platform services have
// records with the same names; these are the configuration's own.
#pragma once

#include <cstdint>
#include <string>

namespace zt::sdk::configuration::core_config {

// Kept in the main file.
struct Region {
  std::string ID;
  std::string Name;
  std::string Type;  // "public", "dedicated", ...
  bool operator==(const Region&) const = default;
};

struct Account {
  std::string GUID;
  std::string Name;
  std::string Owner;
  bool operator==(const Account&) const = default;
};

struct ResourceGroup {
  std::string GUID;
  std::string Name;
  std::string State;
  bool Default = false;
  std::string QuotaID;
  bool operator==(const ResourceGroup&) const = default;
};

// One plug-in repository.
struct PluginRepo {
  std::string Name;
  std::string URL;
  bool operator==(const PluginRepo&) const = default;
};

// Kept in the Cloud Foundry file. Its keys are the Cloud Foundry tool's, not these names.
struct QuotaFields {
  std::string GUID;  // "guid", left out when empty
  std::string Name;
  std::int64_t MemoryLimitInMB = 0;          // "memory_limit"
  std::int64_t InstanceMemoryLimitInMB = 0;  // "instance_memory_limit"
  std::int64_t RoutesLimit = 0;              // "total_routes"
  std::int64_t ServicesLimit = 0;            // "total_services"
  bool NonBasicServicesAllowed = false;      // "non_basic_services_allowed"
  std::int64_t AppInstanceLimit = 0;         // "app_instance_limit"
  bool operator==(const QuotaFields&) const = default;
};

struct OrganizationFields {
  std::string GUID;
  std::string Name;
  QuotaFields QuotaDefinition;
  bool operator==(const OrganizationFields&) const = default;
};

struct SpaceFields {
  std::string GUID;
  std::string Name;
  bool AllowSSH = false;
  bool operator==(const SpaceFields&) const = default;
};

}  // namespace zt::sdk::configuration::core_config
