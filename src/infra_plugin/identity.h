// What the plug-in is called and which version it is, and the user agent they make. Every
// folder of the plug-in may include it; plugin.h, the plug-in object, sits above them all.
#pragma once

#include <string>
#include <string_view>

namespace zt::infra_plugin {

inline constexpr const char* kPluginName = "skarneth";
inline constexpr const char* kNamespace = "sk";
inline constexpr std::string_view kPluginVersion = "0.1.10";

// "zt CLI skarneth plugin 0.1.10": the default CLI name whatever the program is called.
std::string UserAgentText();

}  // namespace zt::infra_plugin
