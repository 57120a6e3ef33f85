/*
 * Pairs JSON keys with the members of the space summary's records. The tables nest: an
 * application's "routes" holds RouteSummary records, whose "domain" is a DomainSummary, and a
 * plan's "service" is a ServiceOfferingSummary.
 */
#include "api/models/app_summary.h"

#include "toolkit/json_record.h"

namespace zt::api::models {

void DescribeJson(toolkit::JsonFields& fields, DomainSummary& domain) {
  fields.Field("guid", &domain.Guid).Field("name", &domain.Name);
}

void DescribeJson(toolkit::JsonFields& fields, RouteSummary& route) {
  fields.Field("guid", &route.Guid).Field("host", &route.Host).Field("domain", &route.Domain);
}

void DescribeJson(toolkit::JsonFields& fields, ApplicationSummary& app) {
  // Sizes are bound without conversion, so a "memory" of 512 means 512 in MemoryInMB. The key
  // often differs from the member name, as with "instances" for TotalInstances, so renaming a
  // member must leave its key alone.
  fields.Field("guid", &app.Guid)
      .Field("name", &app.Name)
      .Field("routes", &app.Routes)
      .Field("instances", &app.TotalInstances)
      .Field("running_instances", &app.RunningInstances)
      .Field("memory", &app.MemoryInMB)
      .Field("disk_quota", &app.DiskInMB)
      .Field("service_names", &app.Services)
      .Field("urls", &app.Urls)
      .Field("state", &app.State);
}

void DescribeJson(toolkit::JsonFields& fields, LastOperationSummary& operation) {
  fields.Field("type", &operation.Type)
      .Field("state", &operation.State)
      .Field("description", &operation.Description);
}

void DescribeJson(toolkit::JsonFields& fields, ServiceOfferingSummary& offering) {
  fields.Field("label", &offering.Label)
      .Field("provider", &offering.Provider)
      .Field("version", &offering.Version);
}

void DescribeJson(toolkit::JsonFields& fields, ServicePlanSummary& plan) {
  fields.Field("name", &plan.Name)
      .Field("guid", &plan.Guid)
      .Field("service", &plan.ServiceOffering);
}

}  // namespace zt::api::models
