#ifndef _WIN32
#include <pthread.h>
#include <signal.h>
#include <termios.h>
#include <unistd.h>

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
  sigset_t no_stop;
  sigset_t previous;
  sigemptyset(&no_stop);
  sigaddset(&no_stop, SIGTTOU);
  ::pthread_sigmask(SIG_BLOCK, &no_stop, &previous);
  ::tcsetattr(STDIN_FILENO, TCSANOW, &mode_->noted);
  ::pthread_sigmask(SIG_SETMASK, &previous, nullptr);
}

}  // namespace zt::platform
#endif
