#ifndef _WIN32
#include <signal.h>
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
// is back, the echo never goes off again, not even after a stop.
struct HiddenInputMode::Saved {
  termios mode;
  termios quiet;  // made from `mode`
  std::mutex lock;
  bool restored = false;
};

HiddenInputMode::HiddenInputMode(std::unique_ptr<Saved> saved) : saved_(std::move(saved)) {}

Result<std::unique_ptr<HiddenInputMode>> HiddenInputMode::Start(
    std::function<void(int)> on_interrupt) {
  auto saved = std::make_unique<Saved>();
  if (::tcgetattr(STDIN_FILENO, &saved->mode) != 0) {
    return Fail(
        hidden_input_internal::NotSetUp(HiddenInputSetUpStep::kReadMode, std::strerror(errno)));
  }
  saved->quiet = saved->mode;
  saved->quiet.c_lflag &= ~static_cast<tcflag_t>(ECHO | ECHONL);
  // Line input with Ctrl-C delivered as a signal, whatever the caller had set.
  saved->quiet.c_lflag |= ICANON | ISIG;
  saved->quiet.c_iflag |= ICRNL;
  std::unique_ptr<HiddenInputMode> hidden(new HiddenInputMode(std::move(saved)));
  // Caught before the echo goes off: no moment without echo lacks the handler, and without
  // the watch the echo stays as it is.
  if (auto watched = hidden->Watch(std::move(on_interrupt)); !watched) {
    return Fail(watched.error());
  }
  // Ctrl-Z: the shell and whatever runs while zt is stopped get the terminal as it was, and
  // the typing goes on without echo once zt is continued. SIGTTIN and SIGTTOU keep their
  // default stop: the terminal sends them only to a background group, and the echo is never
  // off while zt is one; and their stop is the one wanted when zt is continued in the
  // background (`bg`): putting the echo off again, as the read, stops there until zt is
  // brought to the foreground and is then done. Caught, they would make that call fail or,
  // restarted, spin.
  Saved* state = hidden->saved_.get();
  hidden->watch_->CatchStops(
      [state] {
        std::lock_guard lock(state->lock);
        if (!state->restored) ::tcsetattr(STDIN_FILENO, TCSANOW, &state->mode);
      },
      [state] {
        {
          std::lock_guard lock(state->lock);
          if (state->restored || ::tcsetattr(STDIN_FILENO, TCSANOW, &state->quiet) != 0) return;
        }
        hidden_input_internal::ReachStep(HiddenInputStep::kEchoOff);
      });
  {
    std::lock_guard lock(hidden->saved_->lock);
    if (!hidden->saved_->restored &&
        ::tcsetattr(STDIN_FILENO, TCSANOW, &hidden->saved_->quiet) != 0) {
      std::string reason = std::strerror(errno);
      // The mode was never changed: nothing to put back, not even after a stop meanwhile.
      hidden->saved_->restored = true;
      return Fail(hidden_input_internal::NotSetUp(HiddenInputSetUpStep::kEchoOff, reason));
    }
  }
  hidden_input_internal::ReachStep(HiddenInputStep::kEchoOff);
  return hidden;
}

void HiddenInputMode::Restore() {
  std::lock_guard lock(saved_->lock);
  if (saved_->restored) return;
  saved_->restored = true;
  // The mode comes back even from a background group (the shell took the terminal back when
  // the parent was killed): with SIGTTOU blocked on this thread the system neither stops us
  // nor refuses the call.
  sigset_t stop;
  sigset_t previous;
  sigemptyset(&stop);
  sigaddset(&stop, SIGTTOU);
  const bool blocked = ::pthread_sigmask(SIG_BLOCK, &stop, &previous) == 0;
  ::tcsetattr(STDIN_FILENO, TCSANOW, &saved_->mode);
  if (blocked) ::pthread_sigmask(SIG_SETMASK, &previous, nullptr);
}

// The mode comes back while the handler still watches; the watch ends after this body.
HiddenInputMode::~HiddenInputMode() {
  hidden_input_internal::ReachStep(HiddenInputStep::kEchoComingBack);
  Restore();
}

}  // namespace zt::platform
#endif
