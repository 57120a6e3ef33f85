#include <windows.h>

#include <atomic>

#include "platform/hidden_input.h"
#include "platform/windows_text.h"

namespace zt::platform {

struct HiddenInputMode::Saved {
  DWORD mode = 0;
  std::atomic<bool> restored{false};
};

HiddenInputMode::HiddenInputMode(std::unique_ptr<Saved> saved) : saved_(std::move(saved)) {}

Result<std::unique_ptr<HiddenInputMode>> HiddenInputMode::Start() {
  HANDLE input = GetStdHandle(STD_INPUT_HANDLE);
  auto saved = std::make_unique<Saved>();
  if (!GetConsoleMode(input, &saved->mode)) {
    return Fail("cannot read the terminal mode: " +
                    ErrorFromWindows(GetLastError(), "console", "input").message(),
                ErrorKind::kIo);
  }
  // Line input with Ctrl-C delivered to the control handler, whatever the caller had set.
  DWORD quiet = (saved->mode & ~static_cast<DWORD>(ENABLE_ECHO_INPUT)) | ENABLE_LINE_INPUT |
                ENABLE_PROCESSED_INPUT;
  if (!SetConsoleMode(input, quiet)) {
    return Fail("cannot turn off echo: " +
                    ErrorFromWindows(GetLastError(), "console", "input").message(),
                ErrorKind::kIo);
  }
  hidden_input_internal::ReachStep(HiddenInputStep::kEchoOff);
  return std::unique_ptr<HiddenInputMode>(new HiddenInputMode(std::move(saved)));
}

void HiddenInputMode::Restore() {
  if (saved_ && !saved_->restored.exchange(true)) {
    SetConsoleMode(GetStdHandle(STD_INPUT_HANDLE), saved_->mode);
  }
}

HiddenInputMode::~HiddenInputMode() {
  hidden_input_internal::ReachStep(HiddenInputStep::kEchoComingBack);
  Restore();
}

}  // namespace zt::platform
