// Steps the "sk cdn" commands share: the account id and the content commands.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "cmdline/context.h"
#include "toolkit/error.h"

namespace zt::sdk::terminal {
class UI;
}

namespace zt::infra_plugin::commands::cdn {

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
