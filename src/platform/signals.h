// Console interrupts. Interrupts are caught with a handler, never ignored with
// SIG_IGN, because an ignored disposition would be inherited by child processes. A signal
// that was ignored when the process started stays ignored, here and in every child.
#pragma once

#include <functional>
#include <memory>
#include <span>

#include "platform/env.h"
#include "toolkit/error.h"

namespace zt::platform {

// Takes the one record of the signals that were ignored when the process started (a run
// under nohup, a script's background job, which has SIGINT and SIGQUIT ignored), before
// anything changes them (a library that ignores SIGPIPE for its sockets): as main starts, and
// in a program that never calls it (a test, a plug-in built on the SDK) before its main runs,
// as the program's static objects are made. Windows records none.
void RecordSignalsFoundOnEntry();
// Whether the record has the signal ignored on entry: it holds the ones that this program
// catches or ignores at times (SIGINT, SIGTERM, SIGHUP, SIGQUIT and SIGPIPE), and leaves
// every other one as found. The watch, the hold, the passing-on below and the bounded
// capture's guard leave such a signal alone (the watch and the hold also one they find
// ignored), and every child starts with it ignored, with the others of the record at their
// default action.
bool IgnoredOnEntry(int signal);
// The signals of the record. POSIX only (signals_posix.cpp alone defines it).
std::span<const int> RecordedSignals();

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
  // once it goes on, at once when the system discards the stop (an orphaned process group)
  // or when the process was continued since the stop came (SIGCONT is caught meanwhile to
  // tell): a built-in plug-in's process shares zt's group, zt stops at once, and its shell's
  // `fg` may come before this process has stopped. A stop ignored on entry stays ignored, and
  // what was in place comes back at the end. zt itself, waiting for a plug-in's process, does
  // not stop when that process stops by itself (not by the terminal's stop): it keeps
  // waiting, so that a signal sent to zt alone is still passed on and the child continued.
  void CatchStops(std::function<void()> before_stop, std::function<void()> after_continue);
  // POSIX only: whether a signal that ends the process has been caught since the watch
  // started (its callback may not have run yet).
  bool Interrupted() const;

 private:
  InterruptWatch();
  struct State;
  State* state_;
};

// For the rest of the process, the interrupts no longer end it, for a process that waits for
// a child on the console. POSIX: SIGINT, SIGTERM, SIGHUP and SIGQUIT, each one that another
// process sends is passed on to the child that PassInterruptsTo names, each time it comes
// (held until the child is named, dropped once it is gone; one that the child sent itself
// is not sent back to it), and the child is then continued (SIGCONT), should it have been
// stopped; the ones the terminal sends (Ctrl-C, Ctrl-\, the hang-up) reach the whole
// foreground group, the child included, and are dropped here. Windows: the console's Ctrl-C
// and Ctrl-Break, which reach the child from the console.
void SwallowInterruptsForever();

// POSIX only (signals_posix.cpp alone defines them): the child that the interrupts of
// SwallowInterruptsForever go on to, a process id; and its end, by a signal (0 when it
// exited), told once it has ended and before it is reaped, so that no signal can reach a
// process that takes its number later.
void PassInterruptsTo(int process_id);
void PassedToChildEnded(int ended_by_signal);

// The last step of a process that waited for its child with SwallowInterruptsForever. Where
// a signal ended that child and the exit code is the one that says so (128 + its number),
// this process ends by the same signal, as `timeout` does: a shell stops a script at a ^C
// only when the command it waited for died of SIGINT itself, and a supervisor reads "killed
// by TERM" rather than an exit. Its output is flushed, its core dumps turned off (the fault
// was the child's), the signal's default action put back and unblocked. It returns where
// there is no such end, where the code is another (zt's own), and where the signal was
// ignored when the process started, which cannot end it; always on Windows, which has no
// such signals.
void EndAsTheChildEnded(int exit_code);

// For a child that this program starts of itself and that must not outlive it (a built-in
// plug-in's process): the parent names itself in the child's environment, and the child's
// first step, EndWithParent, has it end as by a SIGTERM (a SIGHUP where that was ignored on
// entry, a SIGKILL where both were) once the parent has gone, even by a SIGKILL; at once
// when it has gone already.
// Linux only (the parent-death signal); elsewhere the environment is left as it is and
// nothing is done.
Environment WithParentNamed(Environment environment);
void EndWithParent();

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
