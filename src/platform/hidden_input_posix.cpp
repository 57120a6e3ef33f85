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
  // The terminal has `quiet` from us: from the echo going off until a stop, when the shell
  // that takes the terminal back sets the mode it wants, or the saved one comes back.
  bool quiet_in_place = false;
};

namespace {

// Whether this process's group is the terminal's foreground group, which alone may set its
// mode. A terminal that is not the controlling one (ENOTTY) has no job control: it is ours.
bool InTheForeground() {
  const pid_t holder = ::tcgetpgrp(STDIN_FILENO);
  return holder < 0 ? errno == ENOTTY : holder == ::getpgrp();
}

// Sets the mode with SIGTTOU blocked on this thread: the system neither stops the thread at
// the call nor refuses it, from a background group too.
void SetModeUnstopped(const termios& mode) {
  sigset_t stop;
  sigset_t previous;
  sigemptyset(&stop);
  sigaddset(&stop, SIGTTOU);
  const bool blocked = ::pthread_sigmask(SIG_BLOCK, &stop, &previous) == 0;
  ::tcsetattr(STDIN_FILENO, TCSANOW, &mode);
  if (blocked) ::pthread_sigmask(SIG_SETMASK, &previous, nullptr);
}

}  // namespace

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
  // the typing goes on without echo once zt is continued in the foreground.
  //
  // The saved mode comes back on the way to the stop only while our group holds the
  // terminal, with SIGTTOU blocked: a built-in plug-in's process shares zt's group, zt stops
  // at once, and its shell may have taken the terminal back already. That shell then sets
  // its own mode, and no write of ours may touch a terminal that it holds; a write that
  // SIGTTOU stopped there would stop this process after the one continue of `fg`.
  //
  // The echo goes off again with SIGTTOU at its default: continued in the background (`bg`),
  // the process stops at that call, as at the read (SIGTTIN), until it is brought to the
  // foreground, and the call is then done. Neither is caught, unlike a reader that asks for
  // a passphrase alone: the terminal sends them to the whole group, zt with it, whom their
  // default stops anyway; and caught, the read on the reading thread would fail or,
  // restarted, spin, as would the call here.
  Saved* state = hidden->saved_.get();
  hidden->watch_->CatchStops(
      [state] {
        hidden_input_internal::ReachStep(HiddenInputStep::kStopCaught);
        std::lock_guard lock(state->lock);
        if (!state->restored && state->quiet_in_place && InTheForeground()) {
          SetModeUnstopped(state->mode);
        }
        state->quiet_in_place = false;
      },
      [state] {
        {
          std::lock_guard lock(state->lock);
          if (state->restored || ::tcsetattr(STDIN_FILENO, TCSANOW, &state->quiet) != 0) return;
          state->quiet_in_place = true;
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
    hidden->saved_->quiet_in_place = !hidden->saved_->restored;
  }
  hidden_input_internal::ReachStep(HiddenInputStep::kEchoOff);
  return hidden;
}

void HiddenInputMode::Restore() {
  std::lock_guard lock(saved_->lock);
  if (saved_->restored) return;
  saved_->restored = true;
  // Since a stop the mode is the shell's until the echo goes off again. Else it comes back
  // even from a background group (the shell took the terminal back when the parent was
  // killed).
  if (saved_->quiet_in_place) SetModeUnstopped(saved_->mode);
}

// The mode comes back while the handler still watches; the watch ends after this body.
HiddenInputMode::~HiddenInputMode() {
  hidden_input_internal::ReachStep(HiddenInputStep::kEchoComingBack);
  Restore();
}

}  // namespace zt::platform
#endif
