/*
 * Plain value record of a user, compared member by member, with both flags initially false.
 */
#pragma once

#include <string>

namespace zt::api::models {

struct UserFields {
  std::string Guid;
  std::string Name;
  std::string Username;
  bool IsAdmin = false;
  bool IsActive = false;
  bool operator==(const UserFields&) const = default;
};

}  // namespace zt::api::models
