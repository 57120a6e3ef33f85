// The plug-in tools a row of the plugin commands makes for itself over the shared services:
// its own repository fetcher and installer, and its validator.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "commands/plugin/installation/plugin_installer.h"
#include "commands/plugin/installation/plugin_validator.h"
#include "commands/plugin/installation/repo_plugins.h"

namespace zt::commands {
class SharedServices;
}

namespace zt::commands::plugin {

// Over the read side of the configuration and the locator's plug-in list client, which is
// made only when a listing is fetched.
std::unique_ptr<installation::RepoPluginsFetcher> NewFetcher(SharedServices& services);
std::unique_ptr<installation::PluginInstaller> NewInstaller(SharedServices& services);
// Over the shell's registry, the built-in plug-ins' metadata as they give it now and the
// installed-plug-in store. Made when a command first validates: the built-in plug-ins'
// metadata is the same for the whole run, and a run that installs nothing never asks.
installation::PluginValidator NewValidator(SharedServices& services);

// "Looking up 'PLUGIN' from repository 'REPO'...", the names coloured: before a repository's
// plug-in is fetched.
std::string LookingUpText(std::string_view plugin, std::string_view repo);
// The heading of a plug-in's minimal CLI version in a table.
std::string MinimalCLIVersionHeading();

}  // namespace zt::commands::plugin
