// The hosts of the official plug-in repository and CLI information service, production and
// staging. A setting of the build; the production plug-in host is the host of the default
// plug-in repository that start-up adds to every configuration (a test checks they agree).
#pragma once

#include <array>
#include <string_view>

namespace zt::commands::plugin {

inline constexpr std::array<std::string_view, 4> kOfficialHosts = {
    "plugins.cloud.zantrel.com",
    "plugins.test.cloud.zantrel.com",
    "clis.cloud.zantrel.com",
    "clis.test.cloud.zantrel.com",
};

}  // namespace zt::commands::plugin
