#ifndef _WIN32
#include <signal.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <thread>

#include "platform/hidden_input.h"
#include "platform/signal_mask_posix.h"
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

  // After a continue: the echo goes off again only while our group holds the terminal, and
  // with SIGTTOU at its default, so that a shell that took the terminal back meanwhile stops
  // this process rather than lose its mode. True when it went off.
  bool QuietAgain();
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
  const SignalHeldHere no_stop(SIGTTOU);
  ::tcsetattr(STDIN_FILENO, TCSANOW, &mode);
}

}  // namespace

bool HiddenInputMode::Saved::QuietAgain() {
  std::lock_guard guard(lock);
  if (restored || quiet_in_place || !InTheForeground()) return false;
  if (::tcsetattr(STDIN_FILENO, TCSANOW, &quiet) != 0) return false;
  quiet_in_place = true;
  return true;
}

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
  // The echo goes off again only once the group holds the terminal again. Continued in the
  // background (`bg`, or a shell's `kill %1`, which sends SIGTERM and then SIGCONT), nothing
  // here touches the terminal: the read (ReadByte) stops the group then, as the terminal
  // would, once a signal that came with the continue has had its moment. Neither SIGTTIN nor
  // SIGTTOU is caught, unlike a reader that asks for a passphrase alone: the terminal sends
  // them to the whole group, zt with it, whom their default stops anyway, and a stop that
  // came before a TERM was taken would have the shell's job stopped after its kill.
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
        if (state->QuietAgain()) hidden_input_internal::ReachStep(HiddenInputStep::kEchoOff);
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

std::optional<char> HiddenInputMode::ReadByte() {
  // With SIGTTIN blocked, a read from the background fails with EIO instead of stopping the
  // group at once.
  SignalHeldHere ttin(SIGTTIN);
  char byte;
  while (true) {
    const auto n = ::read(STDIN_FILENO, &byte, 1);
    if (n == 1) return byte;
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && errno == EIO && ttin.held() && !ttin.held_before() && !InTheForeground()) {
      // Refused in the background (or in an orphaned group, where no stop is given); in the
      // foreground the failure is the terminal's own (its other end closed).
      const bool brought_back = ttin.LetThrough([this] { return WaitForTheForeground(); });
      if (brought_back) continue;
    }
    return std::nullopt;
  }
}

bool HiddenInputMode::WaitForTheForeground() {
  using namespace std::chrono_literals;
  // A signal that came with the continue is taken on the watch's thread, which ends the
  // process: it goes first, so that a shell's kill of a stopped job ends it, not stops it.
  std::this_thread::sleep_for(10ms);
  for (int i = 0; i < 100 && watch_->Interrupted(); ++i) std::this_thread::sleep_for(10ms);
  if (watch_->Interrupted()) return false;
  // A read of no bytes, with SIGTTIN at its default: the terminal stops the whole group as at
  // any read from the background, until the group is continued in the foreground, and then
  // reads nothing. In an orphaned group it fails at once, as the read did.
  char none;
  while (true) {
    const auto n = ::read(STDIN_FILENO, &none, 0);
    if (n == 0) break;
    if (n < 0 && errno == EINTR) continue;
    return false;
  }
  if (saved_->QuietAgain()) hidden_input_internal::ReachStep(HiddenInputStep::kEchoOff);
  return true;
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
