#pragma once

#include <string>

#include "api/models/user.h"
#include "api/resources/resource.h"

namespace zt::api::resources {

// The entity is read straight into the model's fields (cf_resources.cpp holds their keys).
struct UserResource {
  Metadata metadata;               // "metadata"
  api::models::UserFields fields;  // "entity"; the GUID comes from the metadata
  api::models::UserFields ToFields() const;
};

void DescribeJson(toolkit::JsonFields& fields, UserResource& resource);

}  // namespace zt::api::resources
