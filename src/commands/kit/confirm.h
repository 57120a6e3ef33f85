// The one question a destructive command asks before it deletes something, unless its
// force flag was given. The caller deletes only on a yes without error.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "toolkit/error.h"

namespace zt::sdk::terminal {
class UI;
}

namespace zt::commands::kit {

// Asks the complete, translated question once. No: "Delete cancelled" as a warning, then
// false. An answer that is no yes/no word, or a failed read, comes back as the error with
// nothing printed.
Result<bool> ConfirmDelete(std::string_view question, sdk::terminal::UI& ui);

// "Really delete the <type> <name> and everything associated with it?", the name in the
// entity colour, the type as the caller worded it.
Result<bool> ConfirmDeleteWithAssociations(std::string_view model_type, std::string_view model_name,
                                           sdk::terminal::UI& ui);

// The deletion of one thing the user named: the progress line, the look-up (which may ask
// the user to choose), the question unless forced, the deletion, "OK" and the done line. A
// "no" ends it as a success with nothing deleted.
struct DeletionByName {
  std::string progress;
  std::function<Result<std::string>()> find;  // the ID of the one thing meant
  std::function<std::string(const std::string& id)> question;
  std::function<Status(const std::string& id)> remove;
  std::string done;
};
Status DeleteByName(const DeletionByName& deletion, bool force, sdk::terminal::UI& ui);

// "The operation was cancelled by user.": a "no" to a question that is no deletion's.
std::string CancelledByUserText();

// The texts joined by single line feeds, none at either end.
std::string MultipleLines(const std::vector<std::string>& lines);

}  // namespace zt::commands::kit
