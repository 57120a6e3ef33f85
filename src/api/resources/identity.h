// The identity service's replies of one API key or service ID: "metadata" and "entity" read
// by their tables (identity.cpp) straight into the model. The same tables give the flat form
// in which the models are written and sent back (DescribeJson of api/models/iam.h).
#pragma once

#include <utility>

#include "api/models/iam.h"
#include "api/resources/resource.h"

namespace zt::api::resources {

struct APIKeyResource {
  static constexpr bool kFixedJsonFields = true;
  api::models::APIKey fields;  // "metadata" and "entity"
  api::models::APIKey ToModel() && { return std::move(fields); }
};

// One service ID as a page item, and also as the reply for one service ID, whose request
// context beside these keys is not read.
struct ServiceIDResource {
  static constexpr bool kFixedJsonFields = true;
  api::models::ServiceID fields;  // "metadata" and "entity"
  api::models::ServiceID ToModel() && { return std::move(fields); }
};

void DescribeJson(toolkit::JsonFields& fields, APIKeyResource& resource);
void DescribeJson(toolkit::JsonFields& fields, ServiceIDResource& resource);

}  // namespace zt::api::resources
