// Console interrupts. Interrupts are caught with a handler, never ignored with
// SIG_IGN, because an ignored disposition would be inherited by child processes.
#pragma once

#include <functional>

namespace zt::platform {

// While alive, the signals that would end the process are caught and passed to the callback
// on a background thread: on POSIX every one that can be sent to it and is not ignored
// (interrupt, quit, hang-up, terminate, the alarms, the user signals, the limits'), on
// Windows the console's events (Ctrl-C, Ctrl-Break, close, log-off, shut-down). What was in
// place before comes back on destruction, which waits for a callback that is running. A null
// callback swallows them.
class InterruptWatch {
 public:
  explicit InterruptWatch(std::function<void(int signal)> callback);
  ~InterruptWatch();
  InterruptWatch(const InterruptWatch&) = delete;
  InterruptWatch& operator=(const InterruptWatch&) = delete;

 private:
  struct State;
  State* state_;
};

// Catches interrupts for the rest of the process and drops them.
void SwallowInterruptsForever();

constexpr int kExitCodeInterrupted = 2;

}  // namespace zt::platform
