#ifndef _WIN32
#include <termios.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>

#include "platform/hidden_input.h"

namespace zt::platform {

struct HiddenInputMode::Saved {
  termios mode;
  std::atomic<bool> restored{false};
};

HiddenInputMode::HiddenInputMode(std::unique_ptr<Saved> saved) : saved_(std::move(saved)) {}

Result<std::unique_ptr<HiddenInputMode>> HiddenInputMode::Start() {
  auto saved = std::make_unique<Saved>();
  if (::tcgetattr(STDIN_FILENO, &saved->mode) != 0) {
    return Fail(std::string("cannot read the terminal mode: ") + std::strerror(errno),
                ErrorKind::kIo);
  }
  termios quiet = saved->mode;
  quiet.c_lflag &= ~static_cast<tcflag_t>(ECHO | ECHONL);
  // Line input with Ctrl-C delivered as a signal, whatever the caller had set.
  quiet.c_lflag |= ICANON | ISIG;
  quiet.c_iflag |= ICRNL;
  if (::tcsetattr(STDIN_FILENO, TCSANOW, &quiet) != 0) {
    return Fail(std::string("cannot turn off echo: ") + std::strerror(errno), ErrorKind::kIo);
  }
  hidden_input_internal::ReachStep(HiddenInputStep::kEchoOff);
  return std::unique_ptr<HiddenInputMode>(new HiddenInputMode(std::move(saved)));
}

void HiddenInputMode::Restore() {
  if (saved_ && !saved_->restored.exchange(true)) ::tcsetattr(STDIN_FILENO, TCSANOW, &saved_->mode);
}

HiddenInputMode::~HiddenInputMode() {
  hidden_input_internal::ReachStep(HiddenInputStep::kEchoComingBack);
  Restore();
}

}  // namespace zt::platform
#endif
