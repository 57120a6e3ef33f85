#include <windows.h>

#include <cstdlib>
#include <mutex>
#include <string>

#include "platform/hidden_input.h"
#include "platform/signals.h"
#include "platform/terminal.h"
#include "platform/windows_text.h"

namespace zt::platform {

// The lock keeps an interrupt's restore and the echo going off in one order: once the mode
// is back, the echo never goes off again.
struct HiddenInputMode::Saved {
  DWORD mode = 0;
  std::mutex lock;
  bool restored = false;
};

HiddenInputMode::HiddenInputMode(std::unique_ptr<Saved> saved) : saved_(std::move(saved)) {}

Result<std::unique_ptr<HiddenInputMode>> HiddenInputMode::Start(
    std::function<void(int)> on_interrupt) {
  HANDLE input = GetStdHandle(STD_INPUT_HANDLE);
  auto saved = std::make_unique<Saved>();
  if (!GetConsoleMode(input, &saved->mode)) {
    return Fail(hidden_input_internal::NotSetUp(HiddenInputSetUpStep::kReadMode,
                                                WindowsErrorText(GetLastError())));
  }
  std::unique_ptr<HiddenInputMode> hidden(new HiddenInputMode(std::move(saved)));
  // Caught before the echo goes off: no moment without echo lacks the handler, and without
  // the watch the echo stays as it is.
  if (auto watched = hidden->Watch(std::move(on_interrupt)); !watched) {
    return Fail(watched.error());
  }
  // Line input with Ctrl-C delivered to the control handler, whatever the caller had set.
  DWORD quiet = (hidden->saved_->mode & ~static_cast<DWORD>(ENABLE_ECHO_INPUT)) |
                ENABLE_LINE_INPUT | ENABLE_PROCESSED_INPUT;
  {
    std::lock_guard lock(hidden->saved_->lock);
    if (!hidden->saved_->restored && !SetConsoleMode(input, quiet)) {
      std::string reason = WindowsErrorText(GetLastError());
      // The mode was never changed: nothing to put back.
      hidden->saved_->restored = true;
      return Fail(hidden_input_internal::NotSetUp(HiddenInputSetUpStep::kEchoOff, reason));
    }
  }
  hidden_input_internal::ReachStep(HiddenInputStep::kEchoOff);
  return hidden;
}

std::optional<char> HiddenInputMode::ReadByte() { return ReadStdinByte(); }

void HiddenInputMode::Restore() {
  std::lock_guard lock(saved_->lock);
  if (saved_->restored) return;
  saved_->restored = true;
  SetConsoleMode(GetStdHandle(STD_INPUT_HANDLE), saved_->mode);
}

// The mode comes back while the handler still watches; the watch ends after this body.
HiddenInputMode::~HiddenInputMode() {
  hidden_input_internal::ReachStep(HiddenInputStep::kEchoComingBack);
  Restore();
}

}  // namespace zt::platform
