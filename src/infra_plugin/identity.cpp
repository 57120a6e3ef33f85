/*
 * Joins the default CLI name, a fixed label and kPluginVersion with blanks.
 */
#include "infra_plugin/identity.h"

#include "toolkit/product.h"

namespace zt::infra_plugin {

std::string UserAgentText() {
  return std::string(toolkit::kDefaultCLIName) + " CLI skarneth plugin " +
         std::string(kPluginVersion);
}

}  // namespace zt::infra_plugin
