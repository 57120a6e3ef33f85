// The applications and service instances of one space as the controller's space summary
// gives them, with the names of the applications bound to each instance.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace zt::toolkit {
class JsonFields;
}

namespace zt::api::models {

struct DomainSummary {
  std::string Guid;  // "guid"
  std::string Name;  // "name"
  bool operator==(const DomainSummary&) const = default;
};

struct RouteSummary {
  std::string Guid;      // "guid"
  std::string Host;      // "host"
  DomainSummary Domain;  // "domain"
  bool operator==(const RouteSummary&) const = default;
};

struct ApplicationSummary {
  std::string Guid;                   // "guid"
  std::string Name;                   // "name"
  std::vector<RouteSummary> Routes;   // "routes"
  std::int64_t TotalInstances = 0;    // "instances"
  std::int64_t RunningInstances = 0;  // "running_instances"
  std::int64_t MemoryInMB = 0;        // "memory"
  std::int64_t DiskInMB = 0;          // "disk_quota"
  std::vector<std::string> Services;  // "service_names": the instances the app uses
  std::vector<std::string> Urls;      // "urls"
  std::string State;                  // "state"
  bool operator==(const ApplicationSummary&) const = default;
};

struct LastOperationSummary {
  std::string Type;         // "type"
  std::string State;        // "state"
  std::string Description;  // "description"
  bool operator==(const LastOperationSummary&) const = default;
};

struct ServiceOfferingSummary {
  std::string Label;     // "label"
  std::string Provider;  // "provider"
  std::string Version;   // "version"
  bool operator==(const ServiceOfferingSummary&) const = default;
};

struct ServicePlanSummary {
  std::string Name;                        // "name"
  std::string Guid;                        // "guid"
  ServiceOfferingSummary ServiceOffering;  // "service"
  bool operator==(const ServicePlanSummary&) const = default;
};

struct ServiceInstanceSummary {
  std::string Guid;
  std::string Name;
  LastOperationSummary LastOperation;
  ServicePlanSummary ServicePlan;
  std::vector<std::string> BoundApps;  // application names, once per binding entry
  bool operator==(const ServiceInstanceSummary&) const = default;
};

void DescribeJson(toolkit::JsonFields& fields, DomainSummary& domain);
void DescribeJson(toolkit::JsonFields& fields, RouteSummary& route);
void DescribeJson(toolkit::JsonFields& fields, ApplicationSummary& app);
void DescribeJson(toolkit::JsonFields& fields, LastOperationSummary& operation);
void DescribeJson(toolkit::JsonFields& fields, ServiceOfferingSummary& offering);
void DescribeJson(toolkit::JsonFields& fields, ServicePlanSummary& plan);

}  // namespace zt::api::models
