/*
 * Cancels one volume after the user agrees, then reports whether it ends now or later. Nothing
 * reaches the storage manager until the id has parsed and the question is answered.
 */
#include "cmdline/app.h"
#include "infra_plugin/commands/kit/flags.h"
#include "infra_plugin/commands/storage/storage_commands.h"
#include "infra_plugin/managers/storage_manager.h"
#include "sdk/terminal/ui.h"

namespace zt::infra_plugin::commands::storage {

using i18n::T;

Status RunVolumeCancel(const Space& space, UI& ui, StorageManager& storage,
                       cmdline::Context& context) {
  auto id = VolumeIdArgument(space, context);
  if (!id) return Fail(id.error());
  auto go = kit::ConfirmUnlessForced(ui, context, T(space.cancel_question, {{"ID", *id}}));
  // Two outcomes end here: a failed prompt returns its error, while a plain "no" counts as success
  // and leaves the volume alone.
  if (!go || !*go) return go ? Status() : Fail(go.error());
  const bool immediate = kit::Given(context, "immediate");
  auto cancelled =
      storage.CancelVolume(space.volume_type, *id, context.String("reason"), immediate);
  if (!cancelled) {
    // An unknown id gets its own text and exit code 0; other failures take the namespace's
    // cancel_failed text.
    if (IsObjectNotFound(cancelled.error())) {
      return Fail(
          cmdline::NewExitError(T("Unable to find volume with ID {{.ID}}.\n", {{"ID", *id}}) +
                                    cancelled.error().message(),
                                0));
    }
    return Fail(FailureError(space.cancel_failed, {{"ID", *id}}, cancelled.error()));
  }
  ui.Ok();
  ui.Say(T(immediate ? space.cancelled_immediately : space.cancelled, {{"VolumeId", *id}}));
  return {};
}

}  // namespace zt::infra_plugin::commands::storage
