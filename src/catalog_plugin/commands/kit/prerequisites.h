// The session checks every catalog command makes first; each error names the command that
// would mend it.
#pragma once

#include "toolkit/error.h"

namespace zt::sdk::plugin {
class PluginContext;
}

namespace zt::catalog_plugin::commands::kit {

// An endpoint, a login and an identity token.
Status CheckLogin(sdk::plugin::PluginContext& context);
// An endpoint, and a targeted cloud that offers the catalog ("zantrel" or "staging").
Status CheckResourceCatalogService(sdk::plugin::PluginContext& context);

}  // namespace zt::catalog_plugin::commands::kit
