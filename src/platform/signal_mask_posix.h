// One signal blocked on the calling thread while alive, and the thread's mask as it was found
// put back after: the terminal then neither stops the thread at a call (SIGTTOU, SIGTTIN)
// nor takes a raised stop before it is let through (SIGTSTP). POSIX only.
#pragma once

#include <pthread.h>
#include <signal.h>

namespace zt::platform {

class SignalHeldHere {
 public:
  explicit SignalHeldHere(int signal) : signal_(signal) {
    sigemptyset(&only_);
    sigaddset(&only_, signal);
    held_ = ::pthread_sigmask(SIG_BLOCK, &only_, &previous_) == 0;
  }
  ~SignalHeldHere() {
    if (held_) ::pthread_sigmask(SIG_SETMASK, &previous_, nullptr);
  }
  SignalHeldHere(const SignalHeldHere&) = delete;
  SignalHeldHere& operator=(const SignalHeldHere&) = delete;

  // Whether the signal is blocked here now (the call that blocks it did not fail).
  bool held() const { return held_; }
  // Whether it was blocked here already: what it does is then not this holder's to change.
  bool held_before() const { return sigismember(&previous_, signal_) == 1; }
  // The signal alone, for a wait on it.
  const sigset_t& only() const { return only_; }

  // Runs the call with the mask as it was found, and blocks the signal again after it.
  template <typename Call>
  auto LetThrough(Call call) {
    ::pthread_sigmask(SIG_SETMASK, &previous_, nullptr);
    auto result = call();
    ::pthread_sigmask(SIG_BLOCK, &only_, nullptr);
    return result;
  }

 private:
  int signal_;
  sigset_t only_;
  sigset_t previous_;
  bool held_ = false;
};

}  // namespace zt::platform
