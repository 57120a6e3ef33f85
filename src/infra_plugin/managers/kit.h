// What the managers share.
#pragma once

#include "toolkit/error.h"

namespace zt::infra_plugin::managers {

// A change whose answer (the API's yes or no, or the changed object) is not looked at: the
// call's success is the answer.
template <class T>
Status Done(const Result<T>& answer) {
  if (!answer) return Fail(answer.error());
  return {};
}

}  // namespace zt::infra_plugin::managers
