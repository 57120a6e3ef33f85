// The terminal's mode as a shell keeps it for a job: noted before a child runs on the
// terminal, and put back where the child died of a signal with the mode changed (the echo
// off at a hidden question, which the child can no longer put back itself).
#pragma once

#include <memory>

namespace zt::platform {

class NotedTerminalMode {
 public:
  // The mode of the terminal on standard input; nothing where standard input is none.
  NotedTerminalMode();
  ~NotedTerminalMode();
  NotedTerminalMode(const NotedTerminalMode&) = delete;
  NotedTerminalMode& operator=(const NotedTerminalMode&) = delete;

  // Puts the noted mode back, only while this process's group is the terminal's foreground
  // group (the terminal of a stopped or background job is its shell's), with SIGTTOU kept
  // from stopping it. Windows notes nothing: a console's mode is each program's own.
  void PutBackInForeground() const;

 private:
  struct Mode;
  std::unique_ptr<Mode> mode_;
};

}  // namespace zt::platform
