// Preloaded into the built zt (LD_PRELOAD) by the tests of a hidden question that cannot be
// set up. ZT_TEST_REFUSED_PROMPT_SETUP names the step refused:
//   "mode"   the first read of standard input's terminal mode (tcgetattr) fails with EIO;
//   "echo"   the first change of that mode, the echo going off (tcsetattr), fails with EIO;
// or what the watch on the interrupts is short of, from the moment the hidden question reads
// the terminal's mode (the first tcgetattr of standard input) until the watch has tried to
// make it:
//   "pipe"   its pipe: the system refuses it for want of a free descriptor (EMFILE);
//   "thread" its thread: the system refuses it (EAGAIN, as a process or thread limit does);
//   "stack"  room for its thread's stack: the address space is limited to what is mapped.
// The descriptor and address-space limits are real ones, set around the one call and put
// back after it, so that the rest of the run goes on as on any machine.
#include <dlfcn.h>
#include <fcntl.h>
#include <pthread.h>
#include <sys/resource.h>
#include <termios.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

enum class Want { kNothing, kMode, kEcho, kPipe, kThread, kStack };

Want Wanted() {
  const char* way = std::getenv("ZT_TEST_REFUSED_PROMPT_SETUP");
  if (way == nullptr) return Want::kNothing;
  if (std::strcmp(way, "mode") == 0) return Want::kMode;
  if (std::strcmp(way, "echo") == 0) return Want::kEcho;
  if (std::strcmp(way, "pipe") == 0) return Want::kPipe;
  if (std::strcmp(way, "thread") == 0) return Want::kThread;
  if (std::strcmp(way, "stack") == 0) return Want::kStack;
  return Want::kNothing;
}

// Armed by the hidden question's first look at the terminal, spent by the call it refuses.
std::atomic<bool> g_armed{false};
// The terminal calls are refused once each.
std::atomic<bool> g_mode_refused{false};
std::atomic<bool> g_echo_refused{false};

bool Spend(Want want) { return Wanted() == want && g_armed.exchange(false); }

template <typename F>
F Next(const char* name) {
  return reinterpret_cast<F>(::dlsym(RTLD_NEXT, name));
}

// The lowest descriptor number free now: with the limit there, none is left.
int LowestFreeDescriptor() {
  int lowest = ::fcntl(0, F_DUPFD_CLOEXEC, 0);
  if (lowest >= 0) ::close(lowest);
  return lowest;
}

long MappedBytes() {
  long pages = 0;
  if (std::FILE* statm = std::fopen("/proc/self/statm", "r")) {
    if (std::fscanf(statm, "%ld", &pages) != 1) pages = 0;
    std::fclose(statm);
  }
  return pages * ::sysconf(_SC_PAGESIZE);
}

// Sets the soft limit of `resource` to `value` for the call, then puts the old one back.
template <typename Call>
int UnderLimit(int resource, rlim_t value, Call call) {
  struct rlimit before {};
  if (::getrlimit(resource, &before) != 0) return call();
  struct rlimit during = before;
  during.rlim_cur = value;
  bool limited = ::setrlimit(resource, &during) == 0;
  int result = call();
  int saved = errno;
  if (limited) ::setrlimit(resource, &before);
  errno = saved;
  return result;
}

}  // namespace

extern "C" {

int tcgetattr(int fd, struct termios* mode) {
  static auto next = Next<int (*)(int, struct termios*)>("tcgetattr");
  if (fd == STDIN_FILENO && Wanted() == Want::kMode && !g_mode_refused.exchange(true)) {
    errno = EIO;
    return -1;
  }
  if (fd == STDIN_FILENO && Wanted() != Want::kNothing) g_armed.store(true);
  return next(fd, mode);
}

int tcsetattr(int fd, int when, const struct termios* mode) {
  static auto next = Next<int (*)(int, int, const struct termios*)>("tcsetattr");
  if (fd == STDIN_FILENO && Wanted() == Want::kEcho && !g_echo_refused.exchange(true)) {
    errno = EIO;
    return -1;
  }
  return next(fd, when, mode);
}

int pipe2(int fds[2], int flags) {
  static auto next = Next<int (*)(int*, int)>("pipe2");
  if (Spend(Want::kPipe)) {
    int lowest = LowestFreeDescriptor();
    if (lowest >= 0) {
      return UnderLimit(RLIMIT_NOFILE, static_cast<rlim_t>(lowest),
                        [&] { return next(fds, flags); });
    }
  }
  return next(fds, flags);
}

int pthread_create(pthread_t* thread, const pthread_attr_t* attributes, void* (*start)(void*),
                   void* argument) {
  static auto next =
      Next<int (*)(pthread_t*, const pthread_attr_t*, void* (*)(void*), void*)>("pthread_create");
  if (Spend(Want::kThread)) return EAGAIN;
  if (Spend(Want::kStack)) {
    // Half a megabyte above what is mapped: small allocations fit, a thread's stack does not.
    rlim_t room = static_cast<rlim_t>(MappedBytes()) + 512 * 1024;
    int result = 0;
    UnderLimit(RLIMIT_AS, room, [&] {
      result = next(thread, attributes, start, argument);
      return 0;
    });
    return result;
  }
  return next(thread, attributes, start, argument);
}

}  // extern "C"
