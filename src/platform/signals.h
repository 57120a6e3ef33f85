// Console interrupts. Interrupts are caught with a handler, never ignored with
// SIG_IGN, because an ignored disposition would be inherited by child processes.
#pragma once

#include <functional>
#include <memory>

#include "toolkit/error.h"

namespace zt::platform {

// While alive, the signals that would end the process are caught and passed to the callback
// on a background thread: on POSIX every one that can be sent to it and is not ignored
// (interrupt, quit, hang-up, terminate, the alarms, the user signals, the limits'), on
// Windows the console's events (Ctrl-C, Ctrl-Break, close, log-off, shut-down). What was in
// place before comes back on destruction, which waits for a callback that is running. A null
// callback swallows them.
class InterruptWatch {
 public:
  // Fails when the watch cannot be made (POSIX: no pipe or no thread for it; Windows: the
  // control handler refused), the error saying why, with every action as it was found.
  static Result<std::unique_ptr<InterruptWatch>> Start(std::function<void(int signal)> callback);
  ~InterruptWatch();
  InterruptWatch(const InterruptWatch&) = delete;
  InterruptWatch& operator=(const InterruptWatch&) = delete;

  // POSIX only (Windows has no stop; signals_posix.cpp alone defines it). From now until the
  // watch ends, a stop from the terminal (Ctrl-Z's SIGTSTP) calls before_stop on the watch's
  // thread, then stops the process as the default action would, and calls after_continue
  // once it goes on, at once when the system discards the stop (an orphaned process group).
  // A stop ignored on entry stays ignored, and what was in place comes back at the end.
  void CatchStops(std::function<void()> before_stop, std::function<void()> after_continue);

 private:
  InterruptWatch();
  struct State;
  State* state_;
};

// Catches interrupts for the rest of the process and drops them.
void SwallowInterruptsForever();

// While alive, the interrupts that a user or the system sends to end a run wait, for a step
// that must not be cut in two (the renames of a change that spans two files): on POSIX
// SIGINT, SIGTERM, SIGHUP and SIGQUIT, on Windows the console's Ctrl-C, Ctrl-Break and close.
// One that comes meanwhile is delivered when the hold ends, to what was in place before it (by
// default the end of the process). A signal ignored when the hold begins stays ignored. Only a
// SIGKILL (or the end of a Windows process by another) comes through. Holds are made on one
// thread at a time.
class InterruptHold {
 public:
  InterruptHold();
  ~InterruptHold();
  InterruptHold(const InterruptHold&) = delete;
  InterruptHold& operator=(const InterruptHold&) = delete;

 private:
  struct State;
  State* state_;
};

constexpr int kExitCodeInterrupted = 2;

}  // namespace zt::platform
