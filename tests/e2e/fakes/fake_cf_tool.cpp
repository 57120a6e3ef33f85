// Stands in for the Cloud Foundry tool where a test looks at how it ends with zt. Appends
// "started <pid>" to $FAKE_CF_LOG once it catches the interrupts (INT, TERM, HUP, QUIT),
// then the name of each one it gets, one a line. With $FAKE_CF_EXIT it exits with that code
// at once. Otherwise it waits, and on its first interrupt goes on writing for a fifth of a
// second, as a tool that is pushing an app does, then ends by that signal.
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>

namespace {

constexpr int kInterrupts[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};

int g_log = -1;
volatile sig_atomic_t g_first = 0;

void Log(const char* text) {
  if (g_log >= 0) (void)!::write(g_log, text, std::strlen(text));
}

void OnInterrupt(int signal) {
  Log(signal == SIGINT    ? "INT\n"
      : signal == SIGTERM ? "TERM\n"
      : signal == SIGHUP  ? "HUP\n"
                          : "QUIT\n");
  if (g_first == 0) g_first = signal;
}

}  // namespace

int main() {
  if (const char* log = std::getenv("FAKE_CF_LOG")) {
    g_log = ::open(log, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
  }
  // Blocked until the wait lets them in, so that none sent right after "started" is missed.
  sigset_t blocked;
  sigset_t previous;
  sigemptyset(&blocked);
  for (int signal : kInterrupts) sigaddset(&blocked, signal);
  ::sigprocmask(SIG_BLOCK, &blocked, &previous);
  struct sigaction action {};
  action.sa_handler = OnInterrupt;
  sigemptyset(&action.sa_mask);
  for (int signal : kInterrupts) {
    struct sigaction found {};
    ::sigaction(signal, nullptr, &found);
    if (found.sa_handler != SIG_IGN) ::sigaction(signal, &action, nullptr);
  }
  Log(("started " + std::to_string(::getpid()) + "\n").c_str());
  if (const char* code = std::getenv("FAKE_CF_EXIT")) return std::atoi(code);
  while (g_first == 0) ::sigsuspend(&previous);
  ::sigprocmask(SIG_SETMASK, &previous, nullptr);
  std::fputs("still writing\n", stdout);
  std::fflush(stdout);
  timespec end{};
  ::clock_gettime(CLOCK_MONOTONIC, &end);
  end.tv_nsec += 200'000'000;
  if (end.tv_nsec >= 1'000'000'000) {
    end.tv_sec += 1;
    end.tv_nsec -= 1'000'000'000;
  }
  while (::clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &end, nullptr) != 0) {
  }
  const int signal = g_first;
  ::signal(signal, SIG_DFL);
  ::raise(signal);
  return 1;
}
