#ifndef _WIN32
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <thread>
#include <utility>
#include <vector>

#include "platform/signals.h"

namespace zt::platform {
namespace {

// Self-pipe: the handler only writes the signal number; a thread runs the callback.
std::atomic<int> g_pipe_write{-1};
static_assert(std::atomic<int>::is_always_lock_free);

void Handler(int signal) {
  int saved = errno;
  unsigned char byte = static_cast<unsigned char>(signal);
  int fd = g_pipe_write.load();
  if (fd >= 0) (void)!::write(fd, &byte, 1);
  errno = saved;
}

// Every signal whose default action ends the process and that the terminal, a user's kill or
// the system's limits can send. The faults that a program raises on itself (SIGSEGV, SIGBUS,
// SIGFPE, SIGILL, SIGABRT, SIGTRAP, SIGSYS) are left to their course, and SIGKILL and SIGSTOP
// cannot be caught.
std::vector<int> EndingSignals() {
  std::vector<int> signals = {SIGINT,  SIGTERM, SIGQUIT, SIGHUP,  SIGPIPE,   SIGALRM,
                              SIGUSR1, SIGUSR2, SIGXCPU, SIGXFSZ, SIGVTALRM, SIGPROF};
#ifdef SIGPOLL
  signals.push_back(SIGPOLL);
#endif
#ifdef SIGPWR
  signals.push_back(SIGPWR);
#endif
#ifdef SIGSTKFLT
  signals.push_back(SIGSTKFLT);
#endif
#ifdef SIGRTMIN
  for (int signal = SIGRTMIN; signal <= SIGRTMAX; ++signal) signals.push_back(signal);
#endif
  return signals;
}

}  // namespace

struct InterruptWatch::State {
  std::function<void(int)> callback;
  std::thread thread;
  int pipe_fds[2] = {-1, -1};
  // The signals caught, each with the action it had before, which comes back at the end.
  std::vector<std::pair<int, struct sigaction>> caught;
};

InterruptWatch::InterruptWatch(std::function<void(int)> callback) : state_(new State) {
  state_->callback = std::move(callback);
  if (::pipe(state_->pipe_fds) != 0) return;
  ::fcntl(state_->pipe_fds[0], F_SETFD, FD_CLOEXEC);
  ::fcntl(state_->pipe_fds[1], F_SETFD, FD_CLOEXEC);
  g_pipe_write.store(state_->pipe_fds[1]);
  struct sigaction action {};
  action.sa_handler = Handler;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  for (int signal : EndingSignals()) {
    struct sigaction previous {};
    // An ignored signal ends nothing, and stays ignored (as under nohup).
    if (::sigaction(signal, nullptr, &previous) != 0 || previous.sa_handler == SIG_IGN) continue;
    if (::sigaction(signal, &action, nullptr) == 0) state_->caught.emplace_back(signal, previous);
  }
  int read_fd = state_->pipe_fds[0];
  State* state = state_;
  state_->thread = std::thread([read_fd, state] {
    unsigned char byte;
    while (true) {
      auto n = ::read(read_fd, &byte, 1);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) return;
      if (byte == 0) return;  // shutdown marker
      if (state->callback) state->callback(byte);
    }
  });
}

InterruptWatch::~InterruptWatch() {
  for (const auto& [signal, previous] : state_->caught) ::sigaction(signal, &previous, nullptr);
  if (state_->pipe_fds[1] >= 0) {
    unsigned char stop = 0;
    (void)!::write(state_->pipe_fds[1], &stop, 1);
  }
  if (state_->thread.joinable()) state_->thread.join();
  g_pipe_write.store(-1);
  if (state_->pipe_fds[0] >= 0) ::close(state_->pipe_fds[0]);
  if (state_->pipe_fds[1] >= 0) ::close(state_->pipe_fds[1]);
  delete state_;
}

void SwallowInterruptsForever() {
  // The handler drops the signal: no pipe is installed, so nothing is written.
  struct sigaction action {};
  action.sa_handler = Handler;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  sigaction(SIGINT, &action, nullptr);
}

}  // namespace zt::platform
#endif
