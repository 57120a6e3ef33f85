#pragma once

#include <string>

#include "api/models/space.h"
#include "api/resources/resource.h"

namespace zt::api::resources {

// The entity is read straight into the model's fields (cf_resources.cpp holds their keys).
struct SpaceResource {
  Metadata metadata;                // "metadata"
  api::models::SpaceFields fields;  // "entity"; the GUID comes from the metadata
  api::models::SpaceFields ToFields() const;
};

void DescribeJson(toolkit::JsonFields& fields, SpaceResource& resource);

}  // namespace zt::api::resources
