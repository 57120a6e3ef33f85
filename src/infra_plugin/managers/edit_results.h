// What an edit of several properties reports: one entry per change tried, in order.
#pragma once

#include <string>
#include <vector>

namespace zt::infra_plugin::managers {

// Whether each change worked, and its translated message.
struct EditResults {
  std::vector<bool> Succeeded;
  std::vector<std::string> Messages;
};

}  // namespace zt::infra_plugin::managers
