/*
 * Cancels the snapshot space of a volume, after a confirmation unless it is forced. The question
 * and both success texts come from the namespace's table.
 */
#include "infra_plugin/commands/kit/flags.h"
#include "infra_plugin/commands/storage/storage_commands.h"
#include "infra_plugin/managers/storage_manager.h"
#include "sdk/terminal/ui.h"

namespace zt::infra_plugin::commands::storage {

using i18n::T;

Status RunSnapshotCancel(const Space& space, UI& ui, StorageManager& storage,
                         cmdline::Context& context) {
  auto id = VolumeIdArgument(space, context);
  if (!id) return Fail(id.error());
  auto go = kit::ConfirmUnlessForced(ui, context, T(space.snapshot_cancel_question, {{"ID", *id}}));
  // Two ways to stop: a failed prompt returns its error, while a refusal returns success with
  // nothing cancelled.
  if (!go || !*go) return go ? Status() : Fail(go.error());
  const bool immediate = kit::Given(context, "immediate");
  auto cancelled =
      storage.CancelSnapshotSpace(space.volume_type, *id, context.String("reason"), immediate);
  if (!cancelled) {
    return Fail(FailureError("Failed to cancel snapshot space for volume {{.ID}}.\n", {{"ID", *id}},
                             cancelled.error()));
  }
  ui.Ok();
  // The same flag value that went to storage picks the text, so the message agrees with the
  // request made.
  ui.Say(T(immediate ? space.snapshot_cancelled_immediately : space.snapshot_cancelled,
           {{"ID", *id}}));
  return {};
}

}  // namespace zt::infra_plugin::commands::storage
