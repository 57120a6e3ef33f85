#ifndef _WIN32
#include <termios.h>
#include <unistd.h>

#include <cerrno>

#include "platform/terminal.h"

namespace zt::platform {

bool IsTerminal(Stream stream) { return ::isatty(static_cast<int>(stream)) == 1; }

struct EchoOffGuard::Saved {
  termios mode;
};

EchoOffGuard::EchoOffGuard() {
  termios mode;
  if (::tcgetattr(STDIN_FILENO, &mode) != 0) return;
  saved_ = new Saved{mode};
  termios quiet = mode;
  quiet.c_lflag &= ~static_cast<tcflag_t>(ECHO);
  quiet.c_lflag |= ECHONL;
  if (::tcsetattr(STDIN_FILENO, TCSAFLUSH, &quiet) == 0) active_ = true;
}

EchoOffGuard::~EchoOffGuard() {
  Restore();
  delete saved_;
}

void EchoOffGuard::Restore() {
  if (active_ && saved_ != nullptr) {
    ::tcsetattr(STDIN_FILENO, TCSAFLUSH, &saved_->mode);
    active_ = false;
  }
}

std::optional<char> ReadStdinByte() {
  char c;
  while (true) {
    auto n = ::read(STDIN_FILENO, &c, 1);
    if (n == 1) return c;
    if (n < 0 && errno == EINTR) continue;
    return std::nullopt;
  }
}

}  // namespace zt::platform
#endif
