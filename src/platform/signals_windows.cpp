// Console interrupts on Windows: a console control handler, which the system calls on a
// thread of its own, so the callback runs there directly.
#include <windows.h>

#include <condition_variable>
#include <csignal>
#include <memory>
#include <mutex>

#include "platform/signals.h"
#include "platform/windows_text.h"

namespace zt::platform {
namespace {

std::mutex g_mutex;
std::function<void(int)>* g_callback = nullptr;
bool g_swallow_forever = false;

BOOL WINAPI Handler(DWORD event) {
  int signal = 0;
  switch (event) {
    case CTRL_C_EVENT:
    case CTRL_BREAK_EVENT:
      signal = SIGINT;
      break;
    case CTRL_CLOSE_EVENT:
    case CTRL_LOGOFF_EVENT:
    case CTRL_SHUTDOWN_EVENT:
      signal = SIGTERM;
      break;
    default:
      return FALSE;
  }
  // The callback runs under the lock, so that a watch that ends waits for it: the callback
  // may use what the watch's owner frees right after.
  std::lock_guard lock(g_mutex);
  if (g_callback != nullptr) {
    if (*g_callback) (*g_callback)(signal);
    return TRUE;
  }
  return g_swallow_forever ? TRUE : FALSE;
}

}  // namespace

struct InterruptWatch::State {
  std::function<void(int)> callback;
  bool handler_added = false;
};

InterruptWatch::InterruptWatch() : state_(new State) {}

// The watch is owned before anything is set, so that its destructor takes back what a failed
// step left set.
Result<std::unique_ptr<InterruptWatch>> InterruptWatch::Start(std::function<void(int)> callback) {
  std::unique_ptr<InterruptWatch> watch(new InterruptWatch());
  watch->state_->callback = std::move(callback);
  {
    std::lock_guard lock(g_mutex);
    g_callback = &watch->state_->callback;
  }
  if (!SetConsoleCtrlHandler(Handler, TRUE)) {
    return Fail(WindowsErrorText(GetLastError()), ErrorKind::kIo);
  }
  watch->state_->handler_added = true;
  return watch;
}

InterruptWatch::~InterruptWatch() {
  {
    std::lock_guard lock(g_mutex);
    if (g_callback == &state_->callback) g_callback = nullptr;
  }
  if (state_->handler_added && !g_swallow_forever) SetConsoleCtrlHandler(Handler, FALSE);
  delete state_;
}

namespace {

// The holds alive; a console event that comes while there is one waits for the last to end.
std::mutex g_hold_mutex;
std::condition_variable g_hold_released;
int g_holds = 0;

// The system calls a console control handler on a thread of its own, the last added first:
// this one, while a hold is alive, keeps Ctrl-C, Ctrl-Break and the console's close waiting
// there, then hands them on (FALSE) to the handlers added before it, the system's own last,
// which ends the process. A close waits at most the system's few seconds, then the process
// ends all the same.
BOOL WINAPI HoldingHandler(DWORD event) {
  if (event != CTRL_C_EVENT && event != CTRL_BREAK_EVENT && event != CTRL_CLOSE_EVENT) {
    return FALSE;
  }
  std::unique_lock lock(g_hold_mutex);
  g_hold_released.wait(lock, [] { return g_holds == 0; });
  return FALSE;
}

}  // namespace

struct InterruptHold::State {};

// The handler is added once, at the first hold, and left in place: outside a hold it hands
// every event on at once. It is added before the hold counts, and never while the lock is
// held, so that the system never waits for a handler that waits for this thread.
InterruptHold::InterruptHold() : state_(nullptr) {
  static const bool added = SetConsoleCtrlHandler(HoldingHandler, TRUE) != 0;
  (void)added;
  std::lock_guard lock(g_hold_mutex);
  ++g_holds;
}

InterruptHold::~InterruptHold() {
  {
    std::lock_guard lock(g_hold_mutex);
    --g_holds;
  }
  g_hold_released.notify_all();
}

// The console's own ignore of Ctrl-C, which a process started in a new process group
// inherits, has no documented query: nothing is recorded as ignored, and a child started
// with that flag keeps it as the system passes it on.
void RecordSignalsFoundOnEntry() {}

bool IgnoredOnEntry(int) { return false; }

// The parent-death signal is Linux's; a Windows child's end with its parent is the process
// module's.
Environment WithParentNamed(Environment environment) { return environment; }

void EndWithParent() {}

void SwallowInterruptsForever() {
  {
    std::lock_guard lock(g_mutex);
    g_swallow_forever = true;
  }
  SetConsoleCtrlHandler(Handler, TRUE);
}

// A child's end by a console event is its exit code: nothing to end by.
void EndAsTheChildEnded(int) {}

}  // namespace zt::platform
