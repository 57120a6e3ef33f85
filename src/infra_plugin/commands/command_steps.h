// Steps the "sk cdn" and "sk security" commands share: their exit errors, the id argument and
// the question a forced run skips.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

#include "cmdline/context.h"
#include "infra_plugin/i18n/i18n.h"
#include "infra_plugin/managers/edit_results.h"
#include "toolkit/error.h"

namespace zt::sdk::terminal {
class UI;
}

namespace zt::infra_plugin::commands {

// The translated "Incorrect Usage: ..." text with exit code 1.
Error UsageError(std::string_view message_id, const i18n::Fields& fields = {});
// The translated sentence (ending in a line break) followed by the error's text, code 2.
Error FailureError(std::string_view message_id, const i18n::Fields& fields, const Error& cause);

// The argument at `index` as a signed 64-bit decimal number, or the usage error `message_id`.
Result<std::int64_t> IdArgument(const cmdline::Context& context, std::size_t index,
                                std::string_view message_id);
// Exactly one argument, read as IdArgument reads it.
Result<std::int64_t> OnlyIdArgument(const cmdline::Context& context, std::string_view message_id);

// True to go on: -f/--force was given (whatever its value) or the question was answered yes.
// A no prints "Aborted." and gives false; an answer that cannot be had is its error, exit 1.
Result<bool> ConfirmUnlessForced(sdk::terminal::UI& ui, const cmdline::Context& context,
                                 std::string_view question);
// The same for a caller that decides itself what counts as forced (a force flag that means
// its value, -f=false asking).
Result<bool> ConfirmUnlessForced(sdk::terminal::UI& ui, bool forced, std::string_view question);

// A --sortby key of a listing and the order it sorts the records by.
template <class Record>
struct SortKey {
  std::string_view key;
  void (*sort)(std::vector<Record>& records);
};

// The order of `key` among `keys`, or null when they do not offer it.
template <class Record, std::size_t N>
auto FindSortOrder(const SortKey<Record> (&keys)[N], std::string_view key)
    -> decltype(SortKey<Record>::sort) {
  for (const SortKey<Record>& entry : keys) {
    if (entry.key == key) return entry.sort;
  }
  return nullptr;
}

// The message ids of a change that asks first; their fields are the caller's.
struct ConfirmedTexts {
  std::string_view question;
  std::string_view failure;  // ends with a line feed; the error's text follows
  std::string_view success;
};

// The question unless forced, the call, "OK" and the success line.
Status RunConfirmed(sdk::terminal::UI& ui, const cmdline::Context& context,
                    const ConfirmedTexts& texts, const i18n::Fields& fields,
                    const std::function<Status()>& call);

// The outcome of an edit of several properties: "OK" and the message of each change that
// worked, as it comes; then the messages of those that failed, one a line, exit code 2.
Status ReportEditResults(sdk::terminal::UI& ui, const managers::EditResults& results);

}  // namespace zt::infra_plugin::commands
