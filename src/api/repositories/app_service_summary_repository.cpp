/*
 * Fetches the summary of the targeted space and joins its two lists by name. The binding is taken
 * from the application side, where each application lists the names of its instances, and is
 * inverted here by scanning the applications for each instance. The reply is decoded into private
 * types through the DescribeJson functions, and the result is built by moving out of them, so the
 * order of the moves matters.
 */
#include "api/repositories/app_service_summary_repository.h"

#include <string>

#include "api/clients/api_client.h"
#include "api/repositories/path_values.h"
#include "sdk/configuration/core_config/repository.h"
#include "toolkit/json_record.h"

namespace zt::api::repositories {
namespace {

using clients::APIClient;

// One service instance of the reply.
struct ServiceFromSummary {
  std::string Guid;
  std::string Name;
  api::models::LastOperationSummary LastOperation;
  api::models::ServicePlanSummary ServicePlan;
  // Starts at 0, and only a positive count lets the join in AppsServicesSummaries run for this
  // instance.
  std::int64_t BoundAppCount = 0;
};

void DescribeJson(toolkit::JsonFields& fields, ServiceFromSummary& service) {
  fields.Field("guid", &service.Guid)
      .Field("name", &service.Name)
      .Field("last_operation", &service.LastOperation)
      .Field("service_plan", &service.ServicePlan)
      .Field("bound_app_count", &service.BoundAppCount);
}

struct AppsServicesSummaries {
  std::vector<api::models::ApplicationSummary> Apps;
  std::vector<ServiceFromSummary> Services;
};

void DescribeJson(toolkit::JsonFields& fields, AppsServicesSummaries& summary) {
  fields.Field("apps", &summary.Apps).Field("services", &summary.Services);
}

class appServiceSummaryRepo final : public AppServiceSummaryRepository {
 public:
  appServiceSummaryRepo(const sdk::configuration::core_config::Reader& config, APIClient& client)
      : config_(&config), client_(&client) {}

  Result<AppsAndServices> AppsServicesSummaries() override {
    auto space = RequiredPathSegment("space GUID", config_->SpaceFields().GUID);
    if (!space) return Fail(space.error());
    // Qualified because inside this method the plain name means the method itself, which hides the
    // struct.
    api::repositories::AppsServicesSummaries reply;
    auto sent = client_->Get("/v2/spaces/" + *space + "/summary", clients::DecodeInto(reply));
    if (sent.error) return Fail(*sent.error);

    AppsAndServices result;
    result.Services.reserve(reply.Services.size());
    for (ServiceFromSummary& service : reply.Services) {
      // Guid and Name are copied while the rest is moved, since service.Name is still compared in
      // the loop below. The closing braces start BoundApps empty.
      api::models::ServiceInstanceSummary summary{service.Guid,
                                                  service.Name,
                                                  std::move(service.LastOperation),
                                                  std::move(service.ServicePlan),
                                                  {}};
      if (service.BoundAppCount > 0) {
        for (const api::models::ApplicationSummary& app : reply.Apps) {
          // An application "web" that lists "db" and "cache" is added to both instances.
          for (const std::string& name : app.Services) {
            if (name == service.Name) summary.BoundApps.push_back(app.Name);
          }
        }
      }
      result.Services.push_back(std::move(summary));
    }
    // Moved last, because each pass of the loop above reads reply.Apps.
    result.Apps = std::move(reply.Apps);
    return result;
  }

 private:
  const sdk::configuration::core_config::Reader* config_;
  APIClient* client_;
};

}  // namespace

std::unique_ptr<AppServiceSummaryRepository> NewAppServiceSummaryRepo(
    const sdk::configuration::core_config::Reader& config, clients::APIClient& cc_client) {
  return std::make_unique<appServiceSummaryRepo>(config, cc_client);
}

}  // namespace zt::api::repositories
