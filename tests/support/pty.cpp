/*
 * Starts a program on the slave side of a new pseudo-terminal and drives it from the master side.
 * Launch forks once for a plain program; for a job the forked child becomes a small shell that
 * forks again and reports over the same terminal, so its lines arrive mixed with the job's output.
 * Reading goes through ReadUntilSeen, which appends to output_, and the searches run over that
 * whole text. pid_ is valid until WaitStatus has reaped the process, and the signalling methods
 * and the destructor depend on it being reset then.
 */
#ifndef _WIN32
#include "support/pty.h"

#include <dirent.h>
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
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

extern char** environ;

namespace zt::testing {
namespace {

// The job shell runs in the child of a fork, without exec: async-signal-safe calls only, no
// allocation.
void ShellWrite(const char* text, std::size_t size) {
  // A write may take only part of the text, so the rest is sent in further rounds.
  while (size > 0) {
    auto n = ::write(STDOUT_FILENO, text, size);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;
    text += n;
    size -= static_cast<std::size_t>(n);
  }
}

// Writes `what` and the numbers, each after a colon, and a line feed.
void ShellReport(const char* what, int first, int second = -1) {
  char line[64];
  std::size_t size = 0;
  for (const char* c = what; *c != '\0'; ++c) line[size++] = *c;
  for (int number : {first, second}) {
    // A negative number is left out, which is how the default for `second` prints nothing.
    if (number < 0) continue;
    line[size++] = ':';
    char digits[16];
    int count = 0;
    // Digits come out last first and are copied backwards: 130 is stored as "031". The do loop
    // makes zero print as "0".
    do {
      digits[count++] = static_cast<char>('0' + number % 10);
      number /= 10;
    } while (number > 0);
    while (count > 0) line[size++] = digits[--count];
  }
  line[size++] = '\n';
  ShellWrite(line, size);
}

// A shell with job control, as small as the tests need (see StartJob), on the terminal that
// is its standard input, output and controlling terminal.
[[noreturn]] void RunJobShell(char* const* argv, char* const* envp, ShellOnStop on_stop) {
  struct sigaction ignore {};
  ignore.sa_handler = SIG_IGN;
  sigemptyset(&ignore.sa_mask);
  struct sigaction defaults = ignore;
  defaults.sa_handler = SIG_DFL;
  // The shell itself stops at none of them, so it may take the terminal back at any time.
  const int job_signals[] = {SIGTSTP, SIGTTIN, SIGTTOU};
  // A process in a background group that calls tcsetpgrp gets SIGTTOU, whose default action would
  // stop the shell just when it takes the terminal back.
  for (int signal : job_signals) ::sigaction(signal, &ignore, nullptr);
  // Saved before the job exists, so that it is the mode the job has not yet touched.
  termios own{};
  ::tcgetattr(STDIN_FILENO, &own);
  pid_t job = ::fork();
  if (job < 0) ::_exit(125);
  if (job == 0) {
    // Set on both sides, so that the job has its group and the terminal whichever runs first.
    ::setpgid(0, 0);
    ::tcsetpgrp(STDIN_FILENO, ::getpid());
    // Ignored signals stay ignored across exec, so the job needs the defaults back to be
    // stoppable. This comes after tcsetpgrp, which the child may call while still in the
    // background.
    for (int signal : job_signals) ::sigaction(signal, &defaults, nullptr);
    ::execve(argv[0], argv, envp);
    ::_exit(127);
  }
  ::setpgid(job, job);
  ::tcsetpgrp(STDIN_FILENO, job);
  ShellReport("JOB:STARTED", job);
  int stops = 0;
  while (true) {
    int status = 0;
    // WUNTRACED makes waitpid return for a stopped job too, not only for one that ended.
    if (::waitpid(job, &status, WUNTRACED) < 0) {
      if (errno == EINTR) continue;
      ::_exit(125);
    }
    ::tcsetpgrp(STDIN_FILENO, ::getpgrp());
    if (!WIFSTOPPED(status)) {
      // A job ended by SIGINT (2) gives 130, the usual shell convention.
      int code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
      ShellReport("JOB:EXITED", code);
      ::_exit(code);
    }
    if (on_stop == ShellOnStop::kPutsItsModeBack) ::tcsetattr(STDIN_FILENO, TCSANOW, &own);
    // Written after the terminal and, if asked for, its mode are back, so a test that has seen
    // this line can type its answer at once. The first stop is number 1.
    ShellReport("JOB:STOPPED", ++stops, WSTOPSIG(status));
    char line[16];
    std::size_t size = 0;
    while (true) {
      char c;
      auto n = ::read(STDIN_FILENO, &c, 1);
      if (n < 0 && errno == EINTR) continue;
      // Without a terminal to read from, nobody could continue the stopped job, so its whole group
      // is killed before the shell ends.
      if (n <= 0) {
        ::kill(-job, SIGKILL);
        ::_exit(125);
      }
      if (c == '\n') break;
      // Characters beyond the buffer are dropped but still read up to the line feed, so an
      // overlong line does not spill into the next answer.
      if (c != '\r' && size < sizeof(line)) line[size++] = c;
    }
    // The terminal is handed over before SIGCONT, so the job already is in the foreground when it
    // wakes. Any line other than "fg" continues it in the background.
    if (size == 2 && line[0] == 'f' && line[1] == 'g') ::tcsetpgrp(STDIN_FILENO, job);
    ::kill(-job, SIGCONT);
  }
}

}  // namespace

std::optional<PtyProcess> PtyProcess::Start(const std::vector<std::string>& argv,
                                            const std::map<std::string, std::string>& env) {
  return Launch(argv, env, std::nullopt);
}

std::optional<PtyProcess> PtyProcess::StartJob(const std::vector<std::string>& argv,
                                               const std::map<std::string, std::string>& env,
                                               ShellOnStop on_stop) {
  auto process = Launch(argv, env, on_stop);
  if (!process) return std::nullopt;
  const std::string& output = process->output_;
  constexpr char kStarted[] = "JOB:STARTED:";
  // The whole line, so that the number is whole.
  auto line_read = [&] {
    // Searches from the marker on, as a line feed earlier in the output says nothing about this
    // line.
    auto at = output.find(kStarted);
    return at != std::string::npos && output.find('\n', at) != std::string::npos;
  };
  if (!process->ReadUntilSeen(line_read, std::chrono::seconds(20))) return std::nullopt;
  // atoi stops at the first character that is no digit, so "JOB:STARTED:4711" followed by a line
  // end gives 4711.
  process->job_pid_ = std::atoi(output.c_str() + output.find(kStarted) + std::strlen(kStarted));
  if (process->job_pid_ <= 0) return std::nullopt;
  return process;
}

std::optional<PtyProcess> PtyProcess::Launch(const std::vector<std::string>& argv,
                                             const std::map<std::string, std::string>& env,
                                             std::optional<ShellOnStop> shell) {
  if (argv.empty()) return std::nullopt;
  // O_NOCTTY keeps the new terminal from becoming the controlling terminal of the test itself.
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
  // Copied because ptsname returns a pointer to storage that a later call may overwrite.
  std::string slave_path = slave_name;

  // Everything the child needs is prepared before fork: after it only exec-safe calls.
  std::vector<std::string> env_entries;
  for (char** e = environ; *e != nullptr; ++e) {
    std::string entry = *e;
    std::string name = entry.substr(0, entry.find('='));
    // An inherited variable that `env` also sets is left out, so the child sees one entry for that
    // name, the one from `env`.
    if (env.count(name) == 0) env_entries.push_back(entry);
  }
  for (const auto& [name, value] : env) env_entries.push_back(name + "=" + value);
  std::vector<char*> child_env;
  // These pointers lead into the strings of env_entries, which must not grow or change from here
  // on; the same holds for args below.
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
    // The calls for SIGKILL and SIGSTOP fail, as their actions cannot be changed; the results are
    // not needed.
    for (int signal = 1; signal < NSIG; ++signal) ::sigaction(signal, &defaults, nullptr);
    sigset_t none;
    sigemptyset(&none);
    ::sigprocmask(SIG_SETMASK, &none, nullptr);
    ::setsid();
    // Opened after setsid, as only a session leader without a controlling terminal can take this
    // one as its own.
    int slave = ::open(slave_path.c_str(), O_RDWR);
    if (slave < 0) ::_exit(126);
    ::ioctl(slave, TIOCSCTTY, 0);
    ::dup2(slave, 0);
    ::dup2(slave, 1);
    ::dup2(slave, 2);
    // If the slave was given one of the numbers 0 to 2, it is itself a standard stream and has to
    // stay open.
    if (slave > 2) ::close(slave);
    ::close(master);
    if (shell) RunJobShell(child_argv.data(), child_env.data(), *shell);
    ::execve(child_argv[0], child_argv.data(), child_env.data());
    ::_exit(127);
  }
  return PtyProcess(master, pid);
}

PtyProcess::PtyProcess(PtyProcess&& other) noexcept
    : master_(other.master_),
      pid_(other.pid_),
      job_pid_(other.job_pid_),
      output_(std::move(other.output_)) {
  // With -1 in place, the destructor of the moved-from object neither kills the process nor closes
  // the terminal.
  other.master_ = -1;
  other.pid_ = -1;
  other.job_pid_ = -1;
}

PtyProcess::~PtyProcess() {
  if (pid_ > 0) {
    // While the shell is not waited for, its job's group is its own or gone (the shell
    // reaps the job only to end), never another's.
    if (job_pid_ > 0) ::kill(-job_pid_, SIGKILL);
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

bool PtyProcess::SignalJob(int signal) {
  // pid_ is checked too: once the shell has been waited for, the job is reaped and its number may
  // belong to another process.
  return pid_ > 0 && job_pid_ > 0 && ::kill(job_pid_, signal) == 0;
}

bool PtyProcess::SignalJobGroup(int signal) {
  return pid_ > 0 && job_pid_ > 0 && ::kill(-job_pid_, signal) == 0;
}

bool PtyProcess::ReadUntil(const std::string& needle, std::chrono::milliseconds limit) {
  return ReadUntilSeen([&] { return output_.find(needle) != std::string::npos; }, limit);
}

bool PtyProcess::ReadUntilAfter(std::size_t from, const std::string& needle,
                                std::chrono::milliseconds limit) {
  // Taking output().size() before typing and passing it as `from` keeps an earlier prompt with the
  // same text from matching.
  return ReadUntilSeen([&] { return output_.find(needle, from) != std::string::npos; }, limit);
}

bool PtyProcess::ReadUntilSeen(const std::function<bool()>& seen, std::chrono::milliseconds limit) {
  auto deadline = std::chrono::steady_clock::now() + limit;
  // Checked before reading, so a needle that is already in the output is found without waiting.
  while (!seen()) {
    // Worked out anew in each round, so that many small reads or interruptions together stay
    // within the one limit.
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
    // On Linux, reading the master fails with EIO once no process has the slave open.
    if (n <= 0) return seen();  // the child has gone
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

bool PtyProcess::LineInputWithoutEcho() const {
  termios mode;
  if (::tcgetattr(master_, &mode) != 0) return false;
  // Both flags are masked and compared with ICANON alone: line input without echo matches, while a
  // mode with both off gives 0 and does not.
  return (mode.c_lflag & (ICANON | ECHO)) == ICANON;
}

bool PtyProcess::WaitForLineInputWithoutEcho(std::chrono::milliseconds limit) const {
  auto deadline = std::chrono::steady_clock::now() + limit;
  while (!LineInputWithoutEcho()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return true;
}

int PtyProcess::WaitStatus() {
  if (pid_ <= 0) return -1;
  int status = 0;
  while (::waitpid(pid_, &status, 0) < 0) {
    if (errno != EINTR) return -1;
  }
  // The number is free for reuse once reaped, so it is forgotten here; a second wait then returns
  // -1 and the destructor sends no signal.
  pid_ = -1;
  return status;
}

int PtyProcess::Wait() {
  const int status = WaitStatus();
  if (status < 0) return -1;
  if (WIFEXITED(status)) return WEXITSTATUS(status);
  if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
  return -1;
}

namespace {

// Whether every process of the group is stopped ("T"), and there is one at least.
bool GroupStopped(int group) {
  DIR* folder = ::opendir("/proc");
  if (folder == nullptr) return false;
  int stopped = 0;
  bool running = false;
  while (dirent* entry = ::readdir(folder)) {
    // Only the numeric names in /proc are processes.
    if (entry->d_name[0] < '0' || entry->d_name[0] > '9') continue;
    std::ifstream stat(std::string("/proc/") + entry->d_name + "/stat");
    std::string line;
    if (!std::getline(stat, line)) continue;
    auto after_name = line.rfind(')');
    if (after_name == std::string::npos) continue;
    std::istringstream fields(line.substr(after_name + 2));
    std::string state;
    int parent = 0;
    int process_group = 0;
    // After the name come state, parent and process group, as in "T 4711 4720".
    fields >> state >> parent >> process_group;
    if (process_group != group) continue;
    if (state == "T") {
      // Zombies and dead processes count neither way: a group of one stopped process and one
      // zombie is stopped, a group of zombies alone is not.
      ++stopped;
    } else if (state != "Z" && state != "X") {
      running = true;
    }
  }
  ::closedir(folder);
  return stopped > 0 && !running;
}

}  // namespace

bool WaitForGroupStopped(int group, std::chrono::milliseconds limit) {
  auto deadline = std::chrono::steady_clock::now() + limit;
  while (!GroupStopped(group)) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return true;
}

std::string SelfExecutablePath() {
  char buffer[PATH_MAX];
  // readlink adds no terminating zero, so the string is built from the returned length.
  auto n = ::readlink("/proc/self/exe", buffer, sizeof(buffer) - 1);
  if (n <= 0) return "";
  return std::string(buffer, static_cast<std::size_t>(n));
}

}  // namespace zt::testing
#endif
