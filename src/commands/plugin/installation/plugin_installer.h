// Puts a plug-in's executable into its own directory under the plug-ins directory and
// records it in the installed-plug-in store; replaces an installed plug-in; removes one.
// Callers validate the metadata first.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "sdk/plugin/plugin.h"
#include "toolkit/error.h"

namespace zt::plugins::installed {
class PluginsConfig;
}

namespace zt::commands::plugin::installation {

// "Plug-in name 'NAME' cannot be used as a directory name.", the name coloured.
Error UnplainPluginNameError(std::string_view name);
// "Unable to make the plug-in binary executable: " and the cause.
Error NotExecutableError(const Error& cause);

class PluginInstaller {
 public:
  virtual ~PluginInstaller() = default;
  // The installed executable's path. Refuses an existing directory; a failed copy leaves
  // no directory behind.
  virtual Result<std::string> Install(const sdk::plugin::PluginMetadata& metadata,
                                      const std::string& binary_path) = 0;
  // Removes the plug-in's directory, then its record.
  virtual Status Uninstall(std::string_view name) = 0;
  // Replaces the installed plug-in of that stored name. The new binary is copied beside the
  // old one first and the record changes last, so a failure at any step keeps the old
  // binary, directory and record.
  virtual Result<std::string> Update(std::string_view installed_name,
                                     const sdk::plugin::PluginMetadata& metadata,
                                     const std::string& binary_path) = 0;
};

// Over the store, which must outlive the installer.
std::unique_ptr<PluginInstaller> NewPluginInstaller(plugins::installed::PluginsConfig& store);

}  // namespace zt::commands::plugin::installation
