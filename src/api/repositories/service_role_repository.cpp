/*
 * Reads access roles through the identity client from one path that answers in two shapes,
 * depending on whether a service name is sent. The small structs mirror those JSON replies, and
 * the DescribeJson overloads tie their fields to the keys. The repository then flattens either
 * shape into one list of PolicyRole.
 */
#include "api/repositories/service_role_repository.h"

#include <utility>

#include "api/repositories/repository_kit.h"
#include "toolkit/json_record.h"
#include "toolkit/url.h"

namespace zt::api::repositories {
namespace {

using clients::APIClient;

struct PlatformExtensions {
  std::vector<api::models::PolicyRole> SupportedRoles;
};
struct ServiceRoles {
  // The service's own roles; those under "platformExtensions" use the same key one level deeper,
  // hence the nested struct.
  std::vector<api::models::PolicyRole> SupportedRoles;
  PlatformExtensions Extensions;
};
struct SystemDefinedRoles {
  std::vector<api::models::Role> Roles;
};

void DescribeJson(toolkit::JsonFields& fields, PlatformExtensions& p) {
  fields.Field("supportedRoles", &p.SupportedRoles);
}
void DescribeJson(toolkit::JsonFields& fields, ServiceRoles& r) {
  fields.Field("supportedRoles", &r.SupportedRoles).Field("platformExtensions", &r.Extensions);
}
void DescribeJson(toolkit::JsonFields& fields, SystemDefinedRoles& r) {
  fields.Field("systemDefinedRoles", &r.Roles);
}

class serviceRoleRepository final : public ServiceRoleRepository {
 public:
  explicit serviceRoleRepository(APIClient& client) : client_(&client) {}

  Result<std::vector<api::models::PolicyRole>> ListServiceRoles(std::string_view service) override {
    ServiceRoles reply_roles;
    // The service name is escaped because it is joined to the query by hand; a raw "&" would start
    // another key.
    auto reply = client_->Get("/acms/v1/roles?serviceName=" + toolkit::QueryEscape(service),
                              clients::DecodeInto(reply_roles));
    if (reply.error) return Fail(*reply.error);
    std::vector<api::models::PolicyRole> roles = std::move(reply_roles.SupportedRoles);
    for (api::models::PolicyRole& role : reply_roles.Extensions.SupportedRoles) {
      // Own roles come first: {A, B} extended by {B, C} gives A, B, B, C.
      roles.push_back(std::move(role));
    }
    return roles;
  }

  Result<std::vector<api::models::PolicyRole>> ListSystemDefinedRoles() override {
    SystemDefinedRoles reply_roles;
    auto reply = client_->Get("/acms/v1/roles", clients::DecodeInto(reply_roles));
    if (reply.error) return Fail(*reply.error);
    std::vector<api::models::PolicyRole> roles;
    // These records arrive as Role, so each one is converted, in reply order, to the type that
    // ListServiceRoles returns.
    for (const api::models::Role& role : reply_roles.Roles) roles.push_back(role.ToPolicyRole());
    return roles;
  }

 private:
  APIClient* client_;
};

}  // namespace

std::unique_ptr<ServiceRoleRepository> NewServiceRoleRepository(clients::APIClient& iam) {
  return std::make_unique<serviceRoleRepository>(iam);
}

}  // namespace zt::api::repositories
