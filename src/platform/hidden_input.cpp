/*
 * Puts the terminal mode back when an interrupt arrives, words set-up failures, and lets a test
 * hook in at each step.
 */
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
  // The callback keeps a bare this, so the object must stay at one address; its deleted copies
  // ensure that.
  auto watch = InterruptWatch::Start([this, on_interrupt = std::move(on_interrupt)](int signal) {
    // Must come first: _Exit runs no destructors, so nothing later would restore the echo.
    Restore();
    if (!on_interrupt) std::_Exit(kExitCodeInterrupted);
    on_interrupt(signal);
  });
  if (!watch) {
    return Fail(
        hidden_input_internal::NotSetUp(HiddenInputSetUpStep::kWatch, watch.error().message()));
  }
  watch_ = std::move(*watch);
  return {};
}

void SetHiddenInputStepHook(HiddenInputStepHook hook) { g_step_hook.store(hook); }

namespace hidden_input_internal {

void ReachStep(HiddenInputStep step) {
  // A single load serves test and call, so a hook cleared meanwhile by another thread is never
  // called as null.
  if (HiddenInputStepHook hook = g_step_hook.load()) hook(step);
}

Error NotSetUp(HiddenInputSetUpStep step, std::string reason) {
  std::string words;
  switch (step) {
    case HiddenInputSetUpStep::kReadMode:
      words = "cannot read the terminal mode: ";
      break;
    case HiddenInputSetUpStep::kEchoOff:
      words = "cannot turn off echo: ";
      break;
    case HiddenInputSetUpStep::kWatch:
      words = "cannot start its watch: ";
      break;
  }
  // Copies reason before the move below empties it.
  std::string message = words + reason;
  return Error::WithDetail(std::move(message), kHiddenInputNotSetUp,
                           HiddenInputNotSetUp(step, std::move(reason)));
}

}  // namespace hidden_input_internal
}  // namespace zt::platform
