// Child processes: run and wait with the inherited console, run with captured
// output, or start detached without waiting. POSIX: SIGCHLD found ignored (a parent that
// ignores it) is put at its default before the first child that is waited for, for good, so
// that the wait finds the child's end.
#pragma once

#include <chrono>
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/env.h"
#include "toolkit/error.h"

namespace zt::platform {

struct ChildSpec {
  // A path, or a bare name that is looked up on the search path only (never the
  // current directory).
  std::string program;
  // Arguments after the program name.
  std::vector<std::string> args;
  // nullopt inherits the parent's environment.
  std::optional<Environment> environment;
  // Text fed to the child's standard input; nullopt inherits standard input.
  std::optional<std::string> stdin_text;
  // RunAndWait: the child's standard error goes to the null device instead of ours.
  bool stderr_to_null_device = false;
};

// Runs the child with the console inherited and waits; the result is its exit code
// (128 + signal number when a signal ended it). Fails when it cannot be started.
Result<int> RunAndWait(const ChildSpec& child);

// How a child run on the console ended: its exit code as RunAndWait gives it, and the signal
// that ended it (0 where it exited, with whatever code).
struct ConsoleChildEnd {
  int exit_code = 0;
  int signal = 0;
};
// Runs the child as the job of the console that this process waits for, as a shell waits for
// its command, under the rules of a plug-in's process (signals.h): from just before its
// start, for the rest of the process, the interrupts end this process no more
// (SwallowInterruptsForever): the terminal's reach the child, and each one sent to this
// process alone is passed on to it. The terminal's mode is noted before the start, and where a
// signal ended the child while this process's group holds the terminal, it comes back. The
// process then ends as the child ended, its own end steps done (EndAsTheChildEnded). Fails
// when the child cannot be started.
Result<ConsoleChildEnd> RunOnConsole(const ChildSpec& child);

// Runs the child and hands each chunk of its standard output and standard error to
// on_output as it arrives (both streams merged in arrival order); waits for it.
Result<int> RunWithOutput(const ChildSpec& child,
                          const std::function<void(std::string_view chunk)>& on_output);

struct CapturedOutput {
  int exit_code = 0;
  std::string standard_output;
  std::string standard_error;
};
// Runs the child with both output streams captured separately.
Result<CapturedOutput> RunCaptured(const ChildSpec& child);

// How long a captured child may take and how much it may print (both streams together);
// zero: no bound.
struct CaptureBounds {
  std::chrono::milliseconds time_limit{0};
  std::size_t output_limit = 0;
};
// The failures of a bounded capture; the child and everything it started in its process
// group have been ended.
inline constexpr ErrorKind kChildTimedOut{"platform.child timed out"};
inline constexpr ErrorKind kChildOutputTooLarge{"platform.child output too large"};
// RunCaptured for a child that may hang or flood us: it runs in a process group of its own,
// which is killed when the time runs out ("timed out after 10s", kChildTimedOut) or the
// output passes its bound ("printed more than N bytes", kChildOutputTooLarge). A child that
// has exited while something it started still holds its output open is done a second after
// its exit, with what it printed. An interrupt that ends this process during the capture
// (POSIX: SIGINT, SIGTERM, SIGHUP or SIGQUIT) ends the child's group first.
Result<CapturedOutput> RunCaptured(const ChildSpec& child, const CaptureBounds& bounds);

// Starts the child in its own session with standard streams on the null device and
// does not wait for it.
Status StartDetached(const ChildSpec& child);

// Starts the child with the console inherited and does not wait for it: for a program
// that should go on running, on the user's console, after this process ends.
Status StartWithConsole(const ChildSpec& child);

// The full path of an executable found on PATH; empty and relative PATH entries are
// skipped so that the current directory is never searched. search_path replaces the
// process's own PATH when given.
std::optional<std::string> FindInSearchPath(std::string_view name,
                                            const std::optional<std::string>& search_path = {});

// The command line that CreateProcessW gets for a program and its arguments: each word
// quoted so that CommandLineToArgvW (and the C runtime of the child) reads back exactly the
// same words, blanks, quotes and trailing backslashes included. Pure, so it is tested anywhere.
std::string QuoteWindowsArgument(std::string_view argument);
std::string WindowsCommandLine(std::string_view program, const std::vector<std::string>& args);

}  // namespace zt::platform
