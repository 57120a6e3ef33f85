// The plug-in side of the plug-in protocol. A plug-in executable's main hands its
// arguments (those after the program name) to Run:
//
//   int main(int argc, char** argv) {
//     MyPlugin plugin;
//     zt::sdk::plugin::Run(plugin, {argv + 1, argv + argc});
//   }
//
// The single argument "SendMetadata" prints the metadata as compact JSON; anything else
// builds the context and runs the plug-in's command.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "sdk/plugin/plugin.h"
#include "sdk/plugin/plugin_context.h"

namespace zt::sdk::plugin {

inline constexpr std::string_view kSendMetadata = "SendMetadata";

// Returns when the plug-in's Run returns. A fatal error raised on the way (a configuration
// file that cannot be loaded or saved, settings that cannot be loaded) prints
// "fatal error: " and the message and ends the process with exit code 1.
void Run(Plugin& plugin, const std::vector<std::string>& args);

// The context of the named plug-in over a configuration store whose load and save
// failures are fatal ("configuration error: " and the message).
std::unique_ptr<PluginContext> GetPluginContext(std::string_view plugin_name);

}  // namespace zt::sdk::plugin
