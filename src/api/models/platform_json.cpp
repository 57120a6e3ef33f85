// JSON forms of the region and platform-information records.
#include "api/models/cc_info.h"
#include "api/models/kvrp_info.h"
#include "api/models/region.h"
#include "toolkit/json_record.h"

namespace zt::api::models {

// The Region description below goes through here for "geo", "customer" and "deployment", so a key
// changed here changes all three nested objects.
void DescribeJson(toolkit::JsonFields& fields, RegionLabel& label) {
  fields.Field("name", &label.Name).Field("display_name", &label.DisplayName);
}

// Several keys differ from their members: APIEndpoint is "cf_api", ConsoleEndpoint "console_url"
// and KVRPEndpoint "kvrp_api". A member can be renamed freely, but a changed string breaks the
// exchanged format.
void DescribeJson(toolkit::JsonFields& fields, Region& region) {
  fields.Field("id", &region.Id)
      .Field("name", &region.Name)
      .Field("display_name", &region.DisplayName)
      .Field("domain", &region.Domain)
      .Field("cf_api", &region.APIEndpoint)
      .Field("console_url", &region.ConsoleEndpoint)
      .Field("kvrp_api", &region.KVRPEndpoint)
      .Field("type", &region.Type)
      .Field("geo", &region.Geolocation)
      .Field("customer", &region.Customer)
      .Field("deployment", &region.Deployment)
      .Field("home", &region.IsHome);
}

// Two pairs are easy to swap: UAAEndpoint comes from "token_endpoint", not
// "authorization_endpoint", and LoggregatorEndpoint from "logging_endpoint", while
// "doppler_logging_endpoint" has a member of its own.
void DescribeJson(toolkit::JsonFields& fields, CCInfo& info) {
  fields.Field("name", &info.Name)
      .Field("description", &info.Description)
      .Field("build", &info.Build)
      .Field("support", &info.Support)
      .Field("version", &info.Version)
      .Field("api_version", &info.APIVersion)
      .Field("authorization_endpoint", &info.AuthorizationEndpoint)
      .Field("token_endpoint", &info.UAAEndpoint)
      .Field("app_ssh_endpoint", &info.SSHEndpoint)
      .Field("app_ssh_host_key_fingerprint", &info.SSHHostKeyFingerprint)
      .Field("app_ssh_oauth_client", &info.SSHOauthClient)
      .Field("routing_endpoint", &info.RoutingEndpoint)
      .Field("logging_endpoint", &info.LoggregatorEndpoint)
      .Field("doppler_logging_endpoint", &info.DopplerEndpoint)
      .Field("min_cli_version", &info.MinCLIVersion)
      .Field("min_recommended_cli_version", &info.MinRecommendedCLIVersion);
}

// The console address is under "console_endpoint" here but under "console_url" in a Region, so the
// two key lists cannot be shared.
void DescribeJson(toolkit::JsonFields& fields, KVRPInfo& info) {
  fields.Field("region", &info.Region)
      .Field("console_endpoint", &info.ConsoleEndpoint)
      .Field("iam_endpoint", &info.IAMEndpoint);
}

}  // namespace zt::api::models
