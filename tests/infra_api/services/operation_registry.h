// Every generated API operation, with what its table says of it and a call of it with one
// sample value per parameter kind: text "text1" for the first parameter ("text2" for the
// second, ...), int 7, uint 8, bool true, time 2017-11-05T14:03:00Z, decimal 2.5, a record
// empty, a list one such element, an order an empty Container_Product_Order.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "infra_api/sk/options.h"
#include "toolkit/error.h"

namespace zt::infra_api::session {
class Session;
}

namespace zt::infra_api::services::testing {

struct OperationCase {
  std::string_view service;                  // "Account": the service type
  std::string_view operation;                // "GetCurrentUser"
  std::string_view method;                   // "getCurrentUser"
  std::vector<std::string_view> parameters;  // kinds as in the tables: "text", "[]int", ...
  std::string_view result;                   // "none", "bool", "User_Customer", "[]Hardware", ...
  std::vector<bool> secret;                  // per parameter: marked as a credential
  bool hidden_result = false;
  bool getter = false;             // a property getter
  bool result_has_id = false;      // a record result (or list of them) with an "id" field
  bool result_id_is_text = false;  // ... and that field is text
  // Calls the operation with the sample arguments on a service value of `session` and
  // `options`, then stores that value's options back into `options`; gives the result
  // written as JSON ("" for none), or the operation's error.
  // A plain function, not a std::function: the registry has thousands of them.
  Result<std::string> (*call)(session::Session& session, sk::Options& options) = nullptr;
};

// Every operation of every service table, in table order (generated: registry.cpp).
const std::vector<OperationCase>& AllOperations();

}  // namespace zt::infra_api::services::testing
