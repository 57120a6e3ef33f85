#pragma once

#include <string>

#include "api/resources/resource.h"
#include "api/models/user.h"

namespace zt::api::resources {

struct UserEntity {
  std::string Name;       // "name"
  bool IsAdmin = false;   // "admin"
  bool IsActive = false;  // "active"
  std::string Username;   // "username"
};

struct UserResource : Resource {
  UserEntity entity;
  models::UserFields ToFields() const;
};

void DescribeJson(toolkit::JsonFields& fields, UserEntity& entity);
void DescribeJson(toolkit::JsonFields& fields, UserResource& resource);

}  // namespace zt::api::resources
