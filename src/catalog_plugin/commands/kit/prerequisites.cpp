/*
 * Checks the session before a command sends requests, returning the first unmet condition as a
 * translated error. Both public checks start with the same endpoint test and then go separate
 * ways.
 */
#include "catalog_plugin/commands/kit/prerequisites.h"

#include "catalog_plugin/i18n/i18n.h"
#include "sdk/plugin/plugin_context.h"
#include "sdk/terminal/color.h"

namespace zt::catalog_plugin::commands::kit {
namespace {

using i18n::T;
using sdk::terminal::CommandColor;

Status checkAPIEndpoint(sdk::plugin::PluginContext& context) {
  if (context.HasAPIEndpoint()) return {};
  return Fail(T("No API endpoint set. Use '{{.Command}}' to set an endpoint.",
                {{"Command", CommandColor(context.CLIName() + " api")}}));
}

}  // namespace

Status CheckLogin(sdk::plugin::PluginContext& context) {
  if (auto endpoint = checkAPIEndpoint(context); !endpoint) return endpoint;
  if (!context.IsLoggedIn()) {
    return Fail(T("Not logged in. Use '{{.Command}}' to log in.",
                  {{"Command", CommandColor(context.CLIName() + " login")}}));
  }
  // Being logged in is not enough: a session may still lack this token, which gets an error of its
  // own.
  if (context.IAMToken().empty()) {
    return Fail(
        T("The remote API does not support the operation. IAM token service is not available."));
  }
  return {};
}

// Login is not tested here, so a command that needs one must call CheckLogin as well.
Status CheckResourceCatalogService(sdk::plugin::PluginContext& context) {
  if (auto endpoint = checkAPIEndpoint(context); !endpoint) return endpoint;
  std::string cloud = context.CloudName();
  if (cloud == "zantrel" || cloud == "staging") return {};
  return Fail(T("The operation is not supported in your targeted environment."));
}

}  // namespace zt::catalog_plugin::commands::kit
