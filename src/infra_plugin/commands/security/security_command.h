// What the "sk security" commands share: their class's base (the run's UI and security
// manager), the id usage texts, the removals and the certificate files that cert-add and
// cert-edit read.
#pragma once

#include <cstdint>
#include <functional>
#include <string_view>

#include "cmdline/context.h"
#include "infra_plugin/commands/kit/command.h"
#include "infra_plugin/commands/kit/manager_set.h"
#include "toolkit/error.h"

namespace zt::sdk::terminal {
class UI;
}
namespace zt::infra_api::datatypes {
struct Security_Certificate;
}

namespace zt::infra_plugin::commands::security {

// A command over the run's UI and security manager.
class SecurityCommand {
 public:
  SecurityCommand(sdk::terminal::UI& ui, kit::ManagerSet& managers);

 protected:
  sdk::terminal::UI& UI;
  managers::SecurityManager& SecurityManager;
};

inline constexpr std::string_view kKeyIdUsage =
    "Incorrect Usage: The SSH Key ID has to be a positive integer.";
inline constexpr std::string_view kCertificateIdUsage =
    "Incorrect Usage: The SSL certificate ID has to be a positive integer.";

// The message ids of a removal; {{.ID}} is the id.
struct RemoveTexts {
  std::string_view id_usage;
  std::string_view question;
  std::string_view failure;  // ends with a line feed; the error's text follows
  std::string_view success;
};

// The id, the question unless forced, the call, "OK" and the success line.
Status RunRemove(sdk::terminal::UI& ui, const cmdline::Context& context, const RemoveTexts& texts,
                 const std::function<Status(std::int64_t)>& remove);

// Each of --crt, --key, --icc and --csr that was given (an empty value too) read whole into
// its field, in that order, and --notes when given; the first unreadable file is the error.
Status ReadCertificateParts(const cmdline::Context& context,
                            infra_api::datatypes::Security_Certificate& certificate);

}  // namespace zt::infra_plugin::commands::security
