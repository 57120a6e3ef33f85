#ifndef _WIN32
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <thread>

#include "platform/signals.h"

namespace zt::platform {
namespace {

// Self-pipe: the handler only writes the signal number; a thread runs the callback.
int g_pipe[2] = {-1, -1};

void Handler(int signal) {
  int saved = errno;
  unsigned char byte = static_cast<unsigned char>(signal);
  if (g_pipe[1] >= 0) (void)!::write(g_pipe[1], &byte, 1);
  errno = saved;
}

void InstallHandlers() {
  struct sigaction action {};
  action.sa_handler = Handler;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  sigaction(SIGINT, &action, nullptr);
  sigaction(SIGTERM, &action, nullptr);
}

void RestoreDefaults() {
  struct sigaction action {};
  action.sa_handler = SIG_DFL;
  sigemptyset(&action.sa_mask);
  sigaction(SIGINT, &action, nullptr);
  sigaction(SIGTERM, &action, nullptr);
}

}  // namespace

struct InterruptWatch::State {
  std::function<void(int)> callback;
  std::thread thread;
  int pipe_fds[2] = {-1, -1};
};

InterruptWatch::InterruptWatch(std::function<void(int)> callback) : state_(new State) {
  state_->callback = std::move(callback);
  if (::pipe(state_->pipe_fds) != 0) return;
  ::fcntl(state_->pipe_fds[0], F_SETFD, FD_CLOEXEC);
  ::fcntl(state_->pipe_fds[1], F_SETFD, FD_CLOEXEC);
  g_pipe[0] = state_->pipe_fds[0];
  g_pipe[1] = state_->pipe_fds[1];
  InstallHandlers();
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
  RestoreDefaults();
  if (state_->pipe_fds[1] >= 0) {
    unsigned char stop = 0;
    (void)!::write(state_->pipe_fds[1], &stop, 1);
  }
  if (state_->thread.joinable()) state_->thread.join();
  g_pipe[0] = g_pipe[1] = -1;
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
