#ifndef _WIN32
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <mutex>

#include "platform/hidden_input.h"
#include "platform/signals.h"

namespace zt::platform {

// The lock keeps an interrupt's restore and the echo going off in one order: once the mode
// is back, the echo never goes off again.
struct HiddenInputMode::Saved {
  termios mode;
  std::mutex lock;
  bool restored = false;
};

HiddenInputMode::HiddenInputMode(std::unique_ptr<Saved> saved) : saved_(std::move(saved)) {}

Result<std::unique_ptr<HiddenInputMode>> HiddenInputMode::Start(
    std::function<void(int)> on_interrupt) {
  auto saved = std::make_unique<Saved>();
  if (::tcgetattr(STDIN_FILENO, &saved->mode) != 0) {
    return Fail(std::string("cannot read the terminal mode: ") + std::strerror(errno),
                ErrorKind::kIo);
  }
  std::unique_ptr<HiddenInputMode> hidden(new HiddenInputMode(std::move(saved)));
  // Caught before the echo goes off: no moment without echo lacks the handler.
  hidden->Watch(std::move(on_interrupt));
  termios quiet = hidden->saved_->mode;
  quiet.c_lflag &= ~static_cast<tcflag_t>(ECHO | ECHONL);
  // Line input with Ctrl-C delivered as a signal, whatever the caller had set.
  quiet.c_lflag |= ICANON | ISIG;
  quiet.c_iflag |= ICRNL;
  {
    std::lock_guard lock(hidden->saved_->lock);
    if (!hidden->saved_->restored && ::tcsetattr(STDIN_FILENO, TCSANOW, &quiet) != 0) {
      return Fail(std::string("cannot turn off echo: ") + std::strerror(errno), ErrorKind::kIo);
    }
  }
  hidden_input_internal::ReachStep(HiddenInputStep::kEchoOff);
  return hidden;
}

void HiddenInputMode::Restore() {
  std::lock_guard lock(saved_->lock);
  if (saved_->restored) return;
  saved_->restored = true;
  ::tcsetattr(STDIN_FILENO, TCSANOW, &saved_->mode);
}

// The mode comes back while the handler still watches; the watch ends after this body.
HiddenInputMode::~HiddenInputMode() {
  hidden_input_internal::ReachStep(HiddenInputStep::kEchoComingBack);
  Restore();
}

}  // namespace zt::platform
#endif
