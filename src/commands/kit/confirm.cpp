/*
 * Puts a yes/no question in front of deletions and runs the whole sequence for a thing found by
 * name. An error, a no and a yes stay three separate outcomes throughout, so a failed read is
 * never taken for an answer.
 */
#include "commands/kit/confirm.h"

#include "runtime/i18n/i18n.h"
#include "sdk/terminal/color.h"
#include "sdk/terminal/ui.h"

namespace zt::commands::kit {

Result<bool> ConfirmDelete(std::string_view question, sdk::terminal::UI& ui) {
  auto answer = ui.Confirm(question);
  if (!answer) return Fail(answer.error());
  if (!*answer) {
    ui.Warn(runtime::i18n::T("Delete cancelled"));
    return false;
  }
  return true;
}

Result<bool> ConfirmDeleteWithAssociations(std::string_view model_type, std::string_view model_name,
                                           sdk::terminal::UI& ui) {
  std::string question = runtime::i18n::T(
      "Really delete the {{.ModelType}} {{.ModelName}} and everything associated with it?",
      {{"ModelType", std::string(model_type)},
       {"ModelName", sdk::terminal::EntityNameColor(model_name)}});
  return ConfirmDelete(question, ui);
}

// The ID from find feeds both the question and the removal, so the user confirms the very thing
// that is removed. With force, the question is not even built.
Status DeleteByName(const DeletionByName& deletion, bool force, sdk::terminal::UI& ui) {
  ui.Say(deletion.progress);
  auto id = deletion.find();
  if (!id) return Fail(id.error());
  if (!force) {
    auto yes = ConfirmDelete(deletion.question(*id), ui);
    if (!yes) return Fail(yes.error());
    // ConfirmDelete has already printed the cancellation, so nothing is added here.
    if (!*yes) return {};
  }
  if (Status removed = deletion.remove(*id); !removed) return removed;
  ui.Ok();
  ui.Say(deletion.done);
  return {};
}

std::string CancelledByUserText() {
  return runtime::i18n::T("The operation was cancelled by user.");
}

std::string MultipleLines(const std::vector<std::string>& lines) {
  std::string joined;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    // The feed goes before every line but the first: "a" and "b" give one feed between them, and
    // an empty list gives an empty string.
    if (i > 0) joined += '\n';
    joined += lines[i];
  }
  return joined;
}

}  // namespace zt::commands::kit
