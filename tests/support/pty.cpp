#ifndef _WIN32
#include "support/pty.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <thread>

extern char** environ;

namespace zt::testing {

std::optional<PtyProcess> PtyProcess::Start(const std::vector<std::string>& argv,
                                            const std::map<std::string, std::string>& env) {
  if (argv.empty()) return std::nullopt;
  int master = ::posix_openpt(O_RDWR | O_NOCTTY);
  if (master < 0) return std::nullopt;
  if (::grantpt(master) != 0 || ::unlockpt(master) != 0) {
    ::close(master);
    return std::nullopt;
  }
  const char* slave_name = ::ptsname(master);
  if (slave_name == nullptr) {
    ::close(master);
    return std::nullopt;
  }
  std::string slave_path = slave_name;

  // Everything the child needs is prepared before fork: after it only exec-safe calls.
  std::vector<std::string> env_entries;
  for (char** e = environ; *e != nullptr; ++e) {
    std::string entry = *e;
    std::string name = entry.substr(0, entry.find('='));
    if (env.count(name) == 0) env_entries.push_back(entry);
  }
  for (const auto& [name, value] : env) env_entries.push_back(name + "=" + value);
  std::vector<char*> child_env;
  for (auto& entry : env_entries) child_env.push_back(entry.data());
  child_env.push_back(nullptr);
  std::vector<std::string> args = argv;
  std::vector<char*> child_argv;
  for (auto& arg : args) child_argv.push_back(arg.data());
  child_argv.push_back(nullptr);

  pid_t pid = ::fork();
  if (pid < 0) {
    ::close(master);
    return std::nullopt;
  }
  if (pid == 0) {
    // The program starts as from a user's shell, whatever this test inherited (an ignored
    // or blocked signal outlives exec): every signal at its default action, none blocked.
    struct sigaction defaults {};
    defaults.sa_handler = SIG_DFL;
    sigemptyset(&defaults.sa_mask);
    for (int signal = 1; signal < NSIG; ++signal) ::sigaction(signal, &defaults, nullptr);
    sigset_t none;
    sigemptyset(&none);
    ::sigprocmask(SIG_SETMASK, &none, nullptr);
    ::setsid();
    int slave = ::open(slave_path.c_str(), O_RDWR);
    if (slave < 0) ::_exit(126);
    ::ioctl(slave, TIOCSCTTY, 0);
    ::dup2(slave, 0);
    ::dup2(slave, 1);
    ::dup2(slave, 2);
    if (slave > 2) ::close(slave);
    ::close(master);
    ::execve(child_argv[0], child_argv.data(), child_env.data());
    ::_exit(127);
  }
  return PtyProcess(master, pid);
}

PtyProcess::PtyProcess(PtyProcess&& other) noexcept
    : master_(other.master_), pid_(other.pid_), output_(std::move(other.output_)) {
  other.master_ = -1;
  other.pid_ = -1;
}

PtyProcess::~PtyProcess() {
  if (pid_ > 0) {
    ::kill(pid_, SIGKILL);
    ::waitpid(pid_, nullptr, 0);
  }
  if (master_ >= 0) ::close(master_);
}

bool PtyProcess::Write(const std::string& text) {
  std::size_t written = 0;
  while (written < text.size()) {
    auto n = ::write(master_, text.data() + written, text.size() - written);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    written += static_cast<std::size_t>(n);
  }
  return true;
}

bool PtyProcess::Signal(int signal) { return pid_ > 0 && ::kill(pid_, signal) == 0; }

bool PtyProcess::ReadUntil(const std::string& needle, std::chrono::milliseconds limit) {
  auto deadline = std::chrono::steady_clock::now() + limit;
  while (output_.find(needle) == std::string::npos) {
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) return false;
    pollfd fd{master_, POLLIN, 0};
    int ready = ::poll(&fd, 1, static_cast<int>(left.count()));
    if (ready < 0 && errno == EINTR) continue;
    if (ready <= 0) return false;
    char buffer[4096];
    auto n = ::read(master_, buffer, sizeof(buffer));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return output_.find(needle) != std::string::npos;  // the child has gone
    output_.append(buffer, static_cast<std::size_t>(n));
  }
  return true;
}

bool PtyProcess::EchoOn() const {
  termios mode;
  if (::tcgetattr(master_, &mode) != 0) return false;
  return (mode.c_lflag & ECHO) != 0;
}

bool PtyProcess::WaitForEcho(bool on, std::chrono::milliseconds limit) const {
  auto deadline = std::chrono::steady_clock::now() + limit;
  while (EchoOn() != on) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return true;
}

int PtyProcess::Wait() {
  if (pid_ <= 0) return -1;
  int status = 0;
  while (::waitpid(pid_, &status, 0) < 0) {
    if (errno != EINTR) return -1;
  }
  pid_ = -1;
  if (WIFEXITED(status)) return WEXITSTATUS(status);
  if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
  return -1;
}

std::string SelfExecutablePath() {
  char buffer[PATH_MAX];
  auto n = ::readlink("/proc/self/exe", buffer, sizeof(buffer) - 1);
  if (n <= 0) return "";
  return std::string(buffer, static_cast<std::size_t>(n));
}

}  // namespace zt::testing
#endif
