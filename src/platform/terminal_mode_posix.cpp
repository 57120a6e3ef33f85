#ifndef _WIN32
#include <signal.h>
#include <termios.h>
#include <unistd.h>

#include "platform/signal_mask_posix.h"
#include "platform/terminal_mode.h"

namespace zt::platform {

struct NotedTerminalMode::Mode {
  termios noted;
};

NotedTerminalMode::NotedTerminalMode() {
  termios found{};
  if (::tcgetattr(STDIN_FILENO, &found) == 0) mode_ = std::make_unique<Mode>(Mode{found});
}

NotedTerminalMode::~NotedTerminalMode() = default;

void NotedTerminalMode::PutBackInForeground() const {
  if (!mode_ || ::tcgetpgrp(STDIN_FILENO) != ::getpgrp()) return;
  // Should the shell take the terminal back meanwhile, the call must not stop this process
  // for good: a stopped zt would never end as its child did.
  const SignalHeldHere no_stop(SIGTTOU);
  ::tcsetattr(STDIN_FILENO, TCSANOW, &mode_->noted);
}

}  // namespace zt::platform
#endif
