// The metering service's usage records: an account's monthly usage and cost, one
// organisation's monthly usage, and the monthly summaries of an account's organisations.
// The billing commands write the same records back with --json, so every list a reply left
// out stays absent (written as null) while an empty one is written as [].
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace zt::toolkit {
class JsonFields;
}

namespace zt::api::models {

template <class T>
using UsageList = std::optional<std::vector<T>>;

struct UnitUsage {
  std::string Unit;     // "unit"
  std::string UnitId;   // "unitId"
  double Quantity = 0;  // "quantity"
  double Cost = 0;      // "cost"
};

struct PlanUsage {
  std::string PlanId;          // "id"
  std::string PlanName;        // "name"
  UsageList<UnitUsage> Units;  // "usage"
};

struct ResourceUsage {
  std::string ResourceId;      // "id"
  std::string ResourceName;    // "name"
  UsageList<PlanUsage> Plans;  // "plans"
};

struct AccountUsageFields {
  UsageList<ResourceUsage> Runtimes;    // "runtimes"
  UsageList<ResourceUsage> Containers;  // "containers"
  UsageList<ResourceUsage> Services;    // "services"
};

struct OverageUsage {
  double Cost = 0;      // "cost"
  double Quantity = 0;  // "quantity"
};

struct SupportUsageSummary {
  double Cost = 0;       // "cost"
  std::string Type;      // "type"
  OverageUsage Overage;  // "overage"
};

struct SubscriptionUsageSummary {
  double Cost = 0;       // "cost"
  OverageUsage Overage;  // "overage"
};

struct AccountUsageSummaryFields {
  double RuntimeCost = 0;                 // "runtime_cost"
  double ServicesCost = 0;                // "services_cost"
  double ContainersCost = 0;              // "containers_cost"
  double ThirdPartyServicesCost = 0;      // "third_party_services_cost"
  SupportUsageSummary Support;            // "support"
  SubscriptionUsageSummary Subscription;  // "subscription"
};

struct AccountUsageSummary {
  AccountUsageSummaryFields BillableUsage;     // "billable_usage"
  AccountUsageSummaryFields NonBillableUsage;  // "non_billable_usage"
};

struct AccountUsage {
  std::string AccountId;                // "id"
  AccountUsageFields BillableUsage;     // "billable_usage"
  AccountUsageFields NonBillableUsage;  // "non_billable_usage"
  std::string CurrencyCode;             // "currency_code"
  std::string CountryCode;              // "country_code"
  AccountUsageSummary Summary;          // "summary"
};

struct RuntimeRef {
  std::string Id;    // "id"
  std::string Name;  // "name"
};

struct ApplicationUnitUsage : UnitUsage {
  std::string Buildpack;  // "buildpack"
  RuntimeRef Runtime;     // "runtime"
};

struct ApplicationUsage {
  std::string ApplicationId;              // "id"
  std::string ApplicationName;            // "name"
  UsageList<ApplicationUnitUsage> Units;  // "usage"
};

struct ContainerInstanceUsage {
  std::string InstanceId;      // "id"
  std::string InstanceName;    // "name"
  std::string PlanId;          // "plan_id"
  UsageList<UnitUsage> Units;  // "usage"
};

struct ContainerUsage {
  std::string ID;                               // "id"
  std::string Name;                             // "name"
  UsageList<ContainerInstanceUsage> Instances;  // "instances"
  UsageList<UnitUsage> Units;                   // "usage"
};

struct ServiceInstanceUnitUsage : UnitUsage {
  std::string ApplicationId;    // "applicationId"
  std::string ApplicationName;  // "name"
};

struct ServiceInstanceUsage {
  std::string InstanceId;                     // "id"
  std::string InstanceName;                   // "name"
  std::string PlanId;                         // "plan_id"
  UsageList<ServiceInstanceUnitUsage> Units;  // "usage"
};

struct ServiceUsage {
  std::string ServiceOfferingId;              // "id"
  std::string ServiceOfferingName;            // "name"
  UsageList<ServiceInstanceUsage> Instances;  // "instances"
};

struct SpaceUsage {
  std::string SpaceId;                       // "id"
  std::string SpaceName;                     // "name"
  UsageList<ApplicationUsage> Applications;  // "applications"
  UsageList<ContainerUsage> Containers;      // "containers"
  UsageList<ServiceUsage> Services;          // "services"
};

struct OrgUsageFields {
  UsageList<SpaceUsage> Spaces;  // "spaces"
};

struct OrgUsage {
  std::string OrgId;                // "id"
  std::string OrgName;              // "name"
  std::string Region;               // "region"
  std::string CurrencyCode;         // "currency_code"
  OrgUsageFields BillableUsage;     // "billable_usage"
  OrgUsageFields NonBillableUsage;  // "non_billable_usage"
};

struct OrgUsageSummaryFields {
  std::int64_t AppInstanceCount = 0;        // "applications"
  double RuntimeGBHours = 0;                // "GB_HOURS"
  double RuntimeCost = 0;                   // "runtime_cost"
  std::int64_t ServiceInstanceCount = 0;    // "service_instances"
  double ServicesCost = 0;                  // "services_cost"
  std::int64_t ContainerInstanceCount = 0;  // "containers"
  double ContainersGBHours = 0;             // "containers_GB_HOURS"
  double ContainersGBHoursCost = 0;         // "containers_GB_HOURS_cost"
  std::int64_t ContainersIPCount = 0;       // "containers_IPS"
  double ContainersIPCost = 0;              // "containers_IPS_cost"
  double ContainersStorageSize = 0;         // "containers_STORAGE"
  double ContainersStorageCost = 0;         // "containers_STORAGE_cost"
  double ContainersCost = 0;                // "containers_cost"
};

struct OrgUsageSummary {
  std::string OrgId;                       // "id"
  std::string OrgName;                     // "name"
  std::string Region;                      // "region"
  OrgUsageSummaryFields BillableUsage;     // "billable_usage"
  OrgUsageSummaryFields NonBillableUsage;  // "non_billable_usage"
};

struct OrgsUsageSummaries {
  UsageList<OrgUsageSummary> Organizations;  // "organizations"
  std::string CurrencyCode;                  // "currency_code"
  std::string CountryCode;                   // "country_code"
};

void DescribeJson(toolkit::JsonFields& fields, UnitUsage& usage);
void DescribeJson(toolkit::JsonFields& fields, PlanUsage& usage);
void DescribeJson(toolkit::JsonFields& fields, ResourceUsage& usage);
void DescribeJson(toolkit::JsonFields& fields, AccountUsageFields& usage);
void DescribeJson(toolkit::JsonFields& fields, OverageUsage& usage);
void DescribeJson(toolkit::JsonFields& fields, SupportUsageSummary& usage);
void DescribeJson(toolkit::JsonFields& fields, SubscriptionUsageSummary& usage);
void DescribeJson(toolkit::JsonFields& fields, AccountUsageSummaryFields& usage);
void DescribeJson(toolkit::JsonFields& fields, AccountUsageSummary& usage);
void DescribeJson(toolkit::JsonFields& fields, AccountUsage& usage);
void DescribeJson(toolkit::JsonFields& fields, RuntimeRef& runtime);
void DescribeJson(toolkit::JsonFields& fields, ApplicationUnitUsage& usage);
void DescribeJson(toolkit::JsonFields& fields, ApplicationUsage& usage);
void DescribeJson(toolkit::JsonFields& fields, ContainerInstanceUsage& usage);
void DescribeJson(toolkit::JsonFields& fields, ContainerUsage& usage);
void DescribeJson(toolkit::JsonFields& fields, ServiceInstanceUnitUsage& usage);
void DescribeJson(toolkit::JsonFields& fields, ServiceInstanceUsage& usage);
void DescribeJson(toolkit::JsonFields& fields, ServiceUsage& usage);
void DescribeJson(toolkit::JsonFields& fields, SpaceUsage& usage);
void DescribeJson(toolkit::JsonFields& fields, OrgUsageFields& usage);
void DescribeJson(toolkit::JsonFields& fields, OrgUsage& usage);
void DescribeJson(toolkit::JsonFields& fields, OrgUsageSummaryFields& usage);
void DescribeJson(toolkit::JsonFields& fields, OrgUsageSummary& usage);
void DescribeJson(toolkit::JsonFields& fields, OrgsUsageSummaries& usage);

}  // namespace zt::api::models
