#include "platform/hidden_input.h"

#include <atomic>
#include <cstdlib>
#include <string>
#include <utility>

#include "platform/signals.h"

namespace zt::platform {
namespace {

std::atomic<HiddenInputStepHook> g_step_hook{nullptr};

}  // namespace

Status HiddenInputMode::Watch(std::function<void(int signal)> on_interrupt) {
  auto watch = InterruptWatch::Start([this, on_interrupt = std::move(on_interrupt)](int signal) {
    Restore();
    if (!on_interrupt) std::_Exit(kExitCodeInterrupted);
    on_interrupt(signal);
  });
  if (!watch) {
    return Fail("cannot start its watch: " + watch.error().message(), kHiddenInputUnwatched);
  }
  watch_ = std::move(*watch);
  return {};
}

void SetHiddenInputStepHook(HiddenInputStepHook hook) { g_step_hook.store(hook); }

namespace hidden_input_internal {

void ReachStep(HiddenInputStep step) {
  if (HiddenInputStepHook hook = g_step_hook.load()) hook(step);
}

}  // namespace hidden_input_internal
}  // namespace zt::platform
