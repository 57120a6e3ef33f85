// Reading a secret from the console: echo off, and the terminal mode put back on every
// way out, an interrupt included.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "toolkit/error.h"

namespace zt::platform {

class InterruptWatch;

// The kind of every failure of HiddenInputMode::Start; the error carries a
// HiddenInputNotSetUp, which says the step that failed and the system's reason for it, so
// that a caller can tell it in its own words.
inline constexpr ErrorKind kHiddenInputNotSetUp{"platform.hidden-input-not-set-up"};

enum class HiddenInputSetUpStep {
  kReadMode,  // reading the terminal's mode: "cannot read the terminal mode: "
  kEchoOff,   // turning its echo off: "cannot turn off echo: "
  kWatch,     // making the watch on the signals: "cannot start its watch: "
};

struct HiddenInputNotSetUp : ErrorDetail {
  HiddenInputNotSetUp(HiddenInputSetUpStep failed, std::string why)
      : step(failed), reason(std::move(why)) {}
  HiddenInputSetUpStep step;
  std::string reason;  // as the system gives it
};

// While alive, standard input does not echo what is typed, not even the line feed (the
// caller writes its own). The saved mode comes back on destruction, and Restore() puts it
// back early; Restore() may be called from another thread.
//
// The signals that would end the process (InterruptWatch: Ctrl-C's, the quit key's, a
// hang-up, a kill) are caught from before the echo goes off until after it is back: one that
// comes meanwhile puts the saved mode back and then, on a background thread, calls
// on_interrupt, or without one ends the process with kExitCodeInterrupted. On POSIX a stop
// (Ctrl-Z) puts the saved mode back while the process is stopped, where its process group
// still holds the terminal (a shell that has taken it back sets its own), and the echo goes
// off again once it is continued in the foreground, unless the mode is back for good
// meanwhile; continued in the background, it stops again at its next read until it is
// brought to the foreground. No step of a stop is stopped by the terminal, nor changes the
// mode of a terminal that another group holds.
class HiddenInputMode {
 public:
  // Fails, with kHiddenInputNotSetUp, when standard input is no terminal, when its mode
  // cannot be read or its echo turned off, or when the watch cannot be made; the echo is then
  // as it was found, and so is every signal's action.
  static Result<std::unique_ptr<HiddenInputMode>> Start(
      std::function<void(int signal)> on_interrupt = nullptr);
  ~HiddenInputMode();
  HiddenInputMode(const HiddenInputMode&) = delete;
  HiddenInputMode& operator=(const HiddenInputMode&) = delete;
  void Restore();
  // The next byte typed at standard input, the answer's; nullopt at its end or where reading
  // fails. POSIX: a read from the background stops the process group, as the terminal would,
  // only once a signal that came with the continue (a shell's `kill %1` sends SIGTERM, then
  // SIGCONT) has had its moment to end the process; the echo goes off again before the
  // reading goes on in the foreground.
  std::optional<char> ReadByte();

 private:
  struct Saved;
  explicit HiddenInputMode(std::unique_ptr<Saved> saved);
  // Starts the watch that puts the saved mode back on an interrupt, then calls on_interrupt
  // or ends the process.
  Status Watch(std::function<void(int signal)> on_interrupt);
  // POSIX: after a read that the background refused. False where it cannot be brought to
  // the foreground (an orphaned process group) or an interrupt is ending the process.
  bool WaitForTheForeground();
  std::unique_ptr<Saved> saved_;
  // Declared after saved_, so that it ends first: its callback uses the saved mode.
  std::unique_ptr<InterruptWatch> watch_;
};

// The moments of a hidden reading at which a test may hold the reading, to interrupt it
// exactly there however quick the steps around them are.
enum class HiddenInputStep {
  kEchoOff,         // the echo has just gone off, or gone off again after a stop
  kEchoComingBack,  // the saved mode is about to be put back on the ordinary way out
  kStopCaught,      // POSIX: a stop was caught, and the saved mode may come back for it
};

// For tests only: called at each step (no lock held), on the reading's thread, or on the
// watch's for a stop and the echo going off again after it. Null (the default) calls nothing.
using HiddenInputStepHook = void (*)(HiddenInputStep step);
void SetHiddenInputStepHook(HiddenInputStepHook hook);

namespace hidden_input_internal {
void ReachStep(HiddenInputStep step);
// The kHiddenInputNotSetUp error of a failed step: the step's English words and the reason.
Error NotSetUp(HiddenInputSetUpStep step, std::string reason);
}  // namespace hidden_input_internal

}  // namespace zt::platform
