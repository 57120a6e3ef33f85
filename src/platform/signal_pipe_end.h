// The write end of a signal handler's self-pipe, shared between the handlers and the one who
// owns the pipe. A handler holds the end for the time of its one write; the owner withdraws it
// and waits until no handler holds it before closing the pipe, so a late signal on another
// thread never writes into whatever file takes that descriptor's number next.
#pragma once

#include <atomic>
#include <thread>

namespace zt::platform {

class SignalPipeEnd {
 public:
  static_assert(std::atomic<int>::is_always_lock_free);

  void Open(int fd) { fd_.store(fd); }

  // Async-signal-safe: calls write(fd) with the end, when there is one.
  template <class Write>
  void WriteWith(Write&& write) {
    holders_.fetch_add(1);
    int fd = fd_.load();
    if (fd >= 0) write(fd);
    holders_.fetch_sub(1);
  }

  // After this returns no handler writes with the end any more. A handler that took it before
  // the withdrawal is waited for; one that comes after finds none.
  void Withdraw() {
    fd_.store(-1);
    while (holders_.load() != 0) std::this_thread::yield();
  }

 private:
  std::atomic<int> fd_{-1};
  std::atomic<int> holders_{0};
};

}  // namespace zt::platform
