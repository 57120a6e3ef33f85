/*
 * Maps the usage records to their JSON keys, from the smallest records up to the whole replies.
 * Where a member is itself a record or a list of records, the outer function names only its key
 * and the overload for the member's type supplies the inner keys. Three replies are built this
 * way: an account's usage, one organisation's usage and the summaries of several organisations. No
 * field asks for empty values to be omitted, which keeps an absent list distinct from an empty
 * one.
 */
#include "api/models/usage.h"

#include "toolkit/json_record.h"

namespace zt::api::models {

// The common leaf of the account, container and service trees; two derived records reuse it and
// add keys. "unitId" is in camel case, unlike "plan_id" elsewhere, and must stay so to match the
// reply.
void DescribeJson(toolkit::JsonFields& f, UnitUsage& u) {
  f.Field("unit", &u.Unit)
      .Field("unitId", &u.UnitId)
      .Field("quantity", &u.Quantity)
      .Field("cost", &u.Cost);
}
// The key "usage" holds a list of unit records here, not a single figure.
void DescribeJson(toolkit::JsonFields& f, PlanUsage& u) {
  f.Field("id", &u.PlanId).Field("name", &u.PlanName).Field("usage", &u.Units);
}
void DescribeJson(toolkit::JsonFields& f, ResourceUsage& u) {
  f.Field("id", &u.ResourceId).Field("name", &u.ResourceName).Field("plans", &u.Plans);
}
// Used twice in an account, for billable and for non-billable usage, so a key added here appears
// in both.
void DescribeJson(toolkit::JsonFields& f, AccountUsageFields& u) {
  f.Field("runtimes", &u.Runtimes)
      .Field("containers", &u.Containers)
      .Field("services", &u.Services);
}
void DescribeJson(toolkit::JsonFields& f, OverageUsage& u) {
  f.Field("cost", &u.Cost).Field("quantity", &u.Quantity);
}
// Has a "type" that the subscription summary lacks; the overage is a nested object in both.
void DescribeJson(toolkit::JsonFields& f, SupportUsageSummary& u) {
  f.Field("cost", &u.Cost).Field("type", &u.Type).Field("overage", &u.Overage);
}
void DescribeJson(toolkit::JsonFields& f, SubscriptionUsageSummary& u) {
  f.Field("cost", &u.Cost).Field("overage", &u.Overage);
}
// These are plain cost totals, whereas the similarly named lists in the account's usage hold the
// detail.
void DescribeJson(toolkit::JsonFields& f, AccountUsageSummaryFields& u) {
  f.Field("runtime_cost", &u.RuntimeCost)
      .Field("services_cost", &u.ServicesCost)
      .Field("containers_cost", &u.ContainersCost)
      .Field("third_party_services_cost", &u.ThirdPartyServicesCost)
      .Field("support", &u.Support)
      .Field("subscription", &u.Subscription);
}
void DescribeJson(toolkit::JsonFields& f, AccountUsageSummary& u) {
  f.Field("billable_usage", &u.BillableUsage).Field("non_billable_usage", &u.NonBillableUsage);
}
// Detail and totals sit side by side: "billable_usage" at this level holds resource lists, while
// the same key inside "summary" holds costs.
void DescribeJson(toolkit::JsonFields& f, AccountUsage& u) {
  f.Field("id", &u.AccountId)
      .Field("billable_usage", &u.BillableUsage)
      .Field("non_billable_usage", &u.NonBillableUsage)
      .Field("currency_code", &u.CurrencyCode)
      .Field("country_code", &u.CountryCode)
      .Field("summary", &u.Summary);
}
void DescribeJson(toolkit::JsonFields& f, RuntimeRef& r) {
  f.Field("id", &r.Id).Field("name", &r.Name);
}
void DescribeJson(toolkit::JsonFields& f, ApplicationUnitUsage& u) {
  // The cast picks the base overload, which adds the four unit keys to the same object. Without it
  // the call would resolve to this very function and recurse without end.
  DescribeJson(f, static_cast<UnitUsage&>(u));
  f.Field("buildpack", &u.Buildpack).Field("runtime", &u.Runtime);
}
void DescribeJson(toolkit::JsonFields& f, ApplicationUsage& u) {
  f.Field("id", &u.ApplicationId).Field("name", &u.ApplicationName).Field("usage", &u.Units);
}
void DescribeJson(toolkit::JsonFields& f, ContainerInstanceUsage& u) {
  f.Field("id", &u.InstanceId)
      .Field("name", &u.InstanceName)
      .Field("plan_id", &u.PlanId)
      .Field("usage", &u.Units);
}
// Usage appears at two levels: on the container itself and on each of its instances.
void DescribeJson(toolkit::JsonFields& f, ContainerUsage& u) {
  f.Field("id", &u.ID)
      .Field("name", &u.Name)
      .Field("instances", &u.Instances)
      .Field("usage", &u.Units);
}
void DescribeJson(toolkit::JsonFields& f, ServiceInstanceUnitUsage& u) {
  // Cast to the base for the same reason as in the application overload: the plain call would
  // select this function again.
  DescribeJson(f, static_cast<UnitUsage&>(u));
  // "name" is the application's name here; the service instance's own name is in the enclosing
  // record.
  f.Field("applicationId", &u.ApplicationId).Field("name", &u.ApplicationName);
}
void DescribeJson(toolkit::JsonFields& f, ServiceInstanceUsage& u) {
  f.Field("id", &u.InstanceId)
      .Field("name", &u.InstanceName)
      .Field("plan_id", &u.PlanId)
      .Field("usage", &u.Units);
}
void DescribeJson(toolkit::JsonFields& f, ServiceUsage& u) {
  f.Field("id", &u.ServiceOfferingId)
      .Field("name", &u.ServiceOfferingName)
      .Field("instances", &u.Instances);
}
// The three lists are independent optionals, so a space may lack one and still carry the others.
void DescribeJson(toolkit::JsonFields& f, SpaceUsage& u) {
  f.Field("id", &u.SpaceId)
      .Field("name", &u.SpaceName)
      .Field("applications", &u.Applications)
      .Field("containers", &u.Containers)
      .Field("services", &u.Services);
}
// A wrapper with one key, which puts the spaces at "billable_usage" then "spaces" in the reply.
void DescribeJson(toolkit::JsonFields& f, OrgUsageFields& u) { f.Field("spaces", &u.Spaces); }
void DescribeJson(toolkit::JsonFields& f, OrgUsage& u) {
  f.Field("id", &u.OrgId)
      .Field("name", &u.OrgName)
      .Field("region", &u.Region)
      .Field("currency_code", &u.CurrencyCode)
      .Field("billable_usage", &u.BillableUsage)
      .Field("non_billable_usage", &u.NonBillableUsage);
}
// "applications" and "containers" are counts here, but lists in a space's usage. The upper-case
// parts of the keys belong to the wire format.
void DescribeJson(toolkit::JsonFields& f, OrgUsageSummaryFields& u) {
  f.Field("applications", &u.AppInstanceCount)
      .Field("GB_HOURS", &u.RuntimeGBHours)
      .Field("runtime_cost", &u.RuntimeCost)
      .Field("service_instances", &u.ServiceInstanceCount)
      .Field("services_cost", &u.ServicesCost)
      .Field("containers", &u.ContainerInstanceCount)
      .Field("containers_GB_HOURS", &u.ContainersGBHours)
      .Field("containers_GB_HOURS_cost", &u.ContainersGBHoursCost)
      .Field("containers_IPS", &u.ContainersIPCount)
      .Field("containers_IPS_cost", &u.ContainersIPCost)
      .Field("containers_STORAGE", &u.ContainersStorageSize)
      .Field("containers_STORAGE_cost", &u.ContainersStorageCost)
      .Field("containers_cost", &u.ContainersCost);
}
// Carries no currency of its own; the enclosing summaries record gives one for the whole list.
void DescribeJson(toolkit::JsonFields& f, OrgUsageSummary& u) {
  f.Field("id", &u.OrgId)
      .Field("name", &u.OrgName)
      .Field("region", &u.Region)
      .Field("billable_usage", &u.BillableUsage)
      .Field("non_billable_usage", &u.NonBillableUsage);
}
void DescribeJson(toolkit::JsonFields& f, OrgsUsageSummaries& u) {
  f.Field("organizations", &u.Organizations)
      .Field("currency_code", &u.CurrencyCode)
      .Field("country_code", &u.CountryCode);
}

}  // namespace zt::api::models
