// What the "sk cdn" commands share: their class's base (the run's UI and CDN manager), the
// account id's usage text, the steps of the content commands, and the kit's steps they use.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "cmdline/context.h"
#include "infra_plugin/commands/kit/arguments.h"
#include "infra_plugin/commands/kit/command.h"
#include "infra_plugin/commands/kit/confirm.h"
#include "infra_plugin/commands/kit/errors.h"
#include "infra_plugin/commands/kit/manager_set.h"
#include "infra_plugin/commands/kit/sort_keys.h"
#include "toolkit/error.h"

namespace zt::sdk::terminal {
class UI;
}
namespace zt::infra_plugin::managers {
class CDNManager;
}

namespace zt::infra_plugin::commands::cdn {

using kit::ConfirmedTexts;
using kit::ConfirmUnlessForced;
using kit::FailureError;
using kit::FindSortOrder;
using kit::IdArgument;
using kit::OnlyIdArgument;
using kit::RunConfirmed;
using kit::SortKey;
using kit::UsageError;

// A command over the run's UI and CDN manager.
class CdnCommand {
 public:
  CdnCommand(sdk::terminal::UI& ui, kit::ManagerSet& managers)
      : UI(ui), CDNManager(*managers.CDNManager) {}

 protected:
  sdk::terminal::UI& UI;
  managers::CDNManager& CDNManager;
};

inline constexpr std::string_view kAccountIdUsage =
    "Incorrect Usage: The account ID has to be a positive integer.";

// The message ids of load and purge; {{.AccountID}}, {{.URLs}} (and the question's
// {{.ContentURLs}}) are the account and the whole list, {{.URL}} one of them.
struct ContentTexts {
  std::string_view question;  // empty: none asked
  std::string_view failure;   // ends with a line feed; the error's text follows
  std::string_view done;      // one line per URL
};

// The account id and at least one URL, the question, the call, "OK" and a line per URL.
Status RunContentCommand(
    sdk::terminal::UI& ui, const cmdline::Context& context, const ContentTexts& texts,
    const std::function<Status(std::int64_t, const std::vector<std::string>&)>& call);

}  // namespace zt::infra_plugin::commands::cdn
