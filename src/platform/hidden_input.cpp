#include "platform/hidden_input.h"

#include <atomic>

namespace zt::platform {
namespace {

std::atomic<HiddenInputStepHook> g_step_hook{nullptr};

}  // namespace

void SetHiddenInputStepHook(HiddenInputStepHook hook) { g_step_hook.store(hook); }

namespace hidden_input_internal {

void ReachStep(HiddenInputStep step) {
  if (HiddenInputStepHook hook = g_step_hook.load()) hook(step);
}

}  // namespace hidden_input_internal
}  // namespace zt::platform
