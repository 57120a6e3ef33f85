// Records read while a KeepUndeclaredMembers lives keep the members they have no field for
// (types.h: UndeclaredMembers), for an edit that sends a record back as it was read; any
// other read ignores such members.
//
//   datatypes::KeepUndeclaredMembers keep;
//   auto balancer = service.GetObject();   // its unknown members go back with EditObject
#pragma once

namespace zt::infra_api::datatypes {

class KeepUndeclaredMembers {
 public:
  KeepUndeclaredMembers();
  ~KeepUndeclaredMembers();
  KeepUndeclaredMembers(const KeepUndeclaredMembers&) = delete;
  KeepUndeclaredMembers& operator=(const KeepUndeclaredMembers&) = delete;
};

// Whether records read now keep their undeclared members.
bool KeepingUndeclaredMembers();

}  // namespace zt::infra_api::datatypes
