#ifndef _WIN32
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <mutex>
#include <optional>

#include "platform/files.h"
#include "platform/paths.h"
#include "platform/process.h"
#include "platform/signal_chain.h"
#include "platform/signals.h"
#include "platform/terminal_mode.h"

extern char** environ;

namespace zt::platform {
namespace {

bool IsExecutableFile(const std::string& path) {
  struct stat info;
  return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) &&
         ::access(path.c_str(), X_OK) == 0;
}

// A bare name is looked up on the PATH the child will have, as execvpe does.
Result<std::string> ResolveProgram(const std::string& program,
                                   const std::optional<Environment>& environment) {
  if (program.find('/') != std::string::npos) return program;
  std::optional<std::string> path_list;
  if (environment) {
    path_list = "";
    for (const auto& entry : *environment) {
      if (entry.starts_with("PATH=")) path_list = entry.substr(5);
    }
  }
  if (auto found = FindInSearchPath(program, path_list)) return *found;
  return Fail("executable file not found in $PATH: " + program, ErrorKind::kNotFound);
}

struct Argv {
  std::vector<std::string> storage;
  std::vector<char*> pointers;
  char** data() { return pointers.data(); }
};

Argv MakeArgv(const std::string& program, const std::vector<std::string>& args) {
  Argv argv;
  argv.storage.push_back(program);
  argv.storage.insert(argv.storage.end(), args.begin(), args.end());
  for (auto& s : argv.storage) argv.pointers.push_back(s.data());
  argv.pointers.push_back(nullptr);
  return argv;
}

Argv MakeEnv(const std::optional<Environment>& environment) {
  Argv env;
  if (environment) {
    env.storage = *environment;
  } else {
    for (char** e = environ; e != nullptr && *e != nullptr; ++e) env.storage.emplace_back(*e);
  }
  for (auto& s : env.storage) env.pointers.push_back(s.data());
  env.pointers.push_back(nullptr);
  return env;
}

int DecodeStatus(int status) {
  if (WIFEXITED(status)) return WEXITSTATUS(status);
  if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
  return 1;
}

Result<int> Wait(pid_t pid) {
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0) {
    if (errno != EINTR) return Fail(ErrorFromErrno(errno, "wait", "child"));
  }
  return DecodeStatus(status);
}

void WriteAllTo(int fd, const std::string& text) {
  std::size_t done = 0;
  while (done < text.size()) {
    auto n = ::write(fd, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;
    done += static_cast<std::size_t>(n);
  }
}

// Started by a parent that ignores SIGCHLD (some daemons and supervisors leave it so, and
// exec keeps it), this process's children are reaped by the system as they end, and a
// wait for one fails with ECHILD after it has done its work. As shells do, the default
// action is put in place before a child that is waited for starts, once and for the rest
// of the process; a run that finds it at its default pays one query per child, and
// start-up none.
std::mutex g_child_ends_lock;
std::atomic<bool> g_child_ends_at_default{false};

void LetChildEndsBeWaitedFor() {
  if (g_child_ends_at_default.load(std::memory_order_acquire)) return;
  if (!signal_chain::IgnoredNow(SIGCHLD)) return;
  std::lock_guard lock(g_child_ends_lock);
  if (g_child_ends_at_default.load(std::memory_order_relaxed)) return;
  // Never put back: a child that is still to be waited for may end at any time.
  (void)signal_chain::InstallDefault(SIGCHLD);
  g_child_ends_at_default.store(true, std::memory_order_release);
}

// Spawns with optional redirections: stdin from a pipe, stdout/stderr to given fds. A child
// that is not waited for (started detached or on the console) leaves SIGCHLD as it is.
Result<pid_t> Spawn(const ChildSpec& child, int stdin_fd, int stdout_fd, int stderr_fd,
                    bool new_session, const std::vector<int>& close_fds,
                    bool new_process_group = false, bool waited_for = true) {
  auto path = ResolveProgram(child.program, child.environment);
  if (!path) return Fail(path.error());
  if (waited_for) LetChildEndsBeWaitedFor();
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  if (stdin_fd >= 0) posix_spawn_file_actions_adddup2(&actions, stdin_fd, STDIN_FILENO);
  if (stdout_fd >= 0) posix_spawn_file_actions_adddup2(&actions, stdout_fd, STDOUT_FILENO);
  if (stderr_fd >= 0) posix_spawn_file_actions_adddup2(&actions, stderr_fd, STDERR_FILENO);
  for (int fd : close_fds) posix_spawn_file_actions_addclose(&actions, fd);
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  // The child starts with the signals as this process found them: one ignored on entry stays
  // ignored, as exec keeps it; every other one is at its default, whatever this process
  // ignores or catches now (a caught one would be reset by exec anyway). SIGCHLD found
  // ignored is at its default from the first child that is waited for on, as a shell's
  // children find it.
  sigset_t defaults;
  sigemptyset(&defaults);
  for (int signal : RecordedSignals()) {
    if (!IgnoredOnEntry(signal)) sigaddset(&defaults, signal);
  }
  posix_spawnattr_setsigdefault(&attributes, &defaults);
  short flags = POSIX_SPAWN_SETSIGDEF;
  if (new_session) flags |= POSIX_SPAWN_SETSID;
  if (new_process_group) {
    flags |= POSIX_SPAWN_SETPGROUP;
    posix_spawnattr_setpgroup(&attributes, 0);
  }
  posix_spawnattr_setflags(&attributes, flags);
  // argv[0] is the program as the caller named it, as a shell does.
  Argv argv = MakeArgv(child.program, child.args);
  Argv env = MakeEnv(child.environment);
  pid_t pid = 0;
  int rc = posix_spawn(&pid, path->c_str(), &actions, &attributes, argv.data(), env.data());
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attributes);
  if (rc != 0) return Fail(ErrorFromErrno(rc, "start", *path));
  return pid;
}

// A bounded child runs in a process group of its own, which the terminal's interrupt does
// not reach: when one ends us, the groups of the bounded children still running are ended
// first, and then the signal takes the course it would have taken without them. The same
// four interrupts as the passing-on and the hold: a ^\ or a QUIT is an end too.
constexpr int kGuardedSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};
constexpr int kMaxGuardedGroups = 64;
static_assert(std::atomic<pid_t>::is_always_lock_free);
// A slot is free, taken by a child that is starting, taken by one whose group is gone, or
// the group of a running child.
constexpr pid_t kFreeSlot = 0;
constexpr pid_t kStarting = -1;
constexpr pid_t kGroupGone = -2;
std::atomic<pid_t> g_guarded_groups[kMaxGuardedGroups];
// A signal that came while a child was starting, whose group is not known yet: its starter
// lets it take its course once it knows the group (the signal may reach any thread). Its
// details are written before it, so that whoever takes it takes them.
std::atomic<int> g_deferred_signal{0};
siginfo_t g_deferred_details{};
// A signal ignored on entry is left ignored: it ends neither this process nor the groups.
signal_chain::Link g_guard_links[std::size(kGuardedSignals)];
std::mutex g_guard_mutex;
int g_guard_users = 0;

bool AChildIsStarting() {
  for (const auto& group : g_guarded_groups) {
    if (group.load() == kStarting) return true;
  }
  return false;
}

void EndGuardedGroups(int signal, siginfo_t* details, void* context);

// Whoever takes the deferred signal first (a starter, or the handler that deferred it once
// no child is starting any more) ends the groups; the others find none.
void TakeDeferredSignal() {
  if (AChildIsStarting()) return;
  int signal = g_deferred_signal.exchange(0);
  if (signal == 0) return;
  siginfo_t details = g_deferred_details;
  EndGuardedGroups(signal, &details, nullptr);
}

// Then the signal goes to what the guard found, as it would have without it: the end of the
// process by default, or a handler of this program's (the passing-on to a plug-in's
// process, a watch, a hold) or another's.
void EndGuardedGroups(int signal, siginfo_t* details, void* context) {
  int saved = errno;
  if (AChildIsStarting()) {
    if (details != nullptr) g_deferred_details = *details;
    g_deferred_signal.store(signal);
    TakeDeferredSignal();
    errno = saved;
    return;
  }
  for (auto& group : g_guarded_groups) {
    pid_t pid = group.load();
    if (pid > 0) ::kill(-pid, SIGKILL);
  }
  for (std::size_t i = 0; i < std::size(kGuardedSignals); ++i) {
    if (kGuardedSignals[i] == signal) {
      (void)signal_chain::HandOn(EndGuardedGroups, signal, details, context);
    }
  }
  errno = saved;
}

class GroupGuard {
 public:
  GroupGuard() {
    for (auto& group : g_guarded_groups) {
      pid_t free = kFreeSlot;
      if (group.compare_exchange_strong(free, kStarting)) {
        slot_ = &group;
        break;
      }
    }
    std::lock_guard lock(g_guard_mutex);
    if (g_guard_users++ > 0) return;
    for (std::size_t i = 0; i < std::size(kGuardedSignals); ++i) {
      if (!IgnoredOnEntry(kGuardedSignals[i])) {
        g_guard_links[i] = signal_chain::Install(kGuardedSignals[i], EndGuardedGroups);
      }
    }
  }
  ~GroupGuard() {
    if (slot_ != nullptr) {
      slot_->store(kFreeSlot);
      TakeDeferredSignal();  // one held back while this child was starting
    }
    std::lock_guard lock(g_guard_mutex);
    if (--g_guard_users > 0) return;
    for (signal_chain::Link& link : g_guard_links) signal_chain::PutBack(link);
  }
  GroupGuard(const GroupGuard&) = delete;
  GroupGuard& operator=(const GroupGuard&) = delete;

  // Until the guard ends, a fatal signal ends this group too.
  void Watch(pid_t group) {
    if (slot_ == nullptr) return;
    slot_->store(group);
    TakeDeferredSignal();
  }
  // The group is gone or ended: its number may be some other process's soon.
  void Release() {
    if (slot_ != nullptr) slot_->store(kGroupGone);
  }

 private:
  std::atomic<pid_t>* slot_ = nullptr;  // none when more children run than there are slots
};

// Feeds stdin_text (if any) and collects output from the given read ends until all close.
void Pump(int stdin_write, const std::optional<std::string>& stdin_text,
          std::vector<std::pair<int, std::function<void(std::string_view)>>> readers) {
  if (stdin_write >= 0) {
    if (stdin_text) WriteAllTo(stdin_write, *stdin_text);
    ::close(stdin_write);
  }
  std::vector<pollfd> fds;
  for (auto& reader : readers) fds.push_back({reader.first, POLLIN, 0});
  std::size_t open = fds.size();
  char buffer[16384];
  while (open > 0) {
    if (::poll(fds.data(), fds.size(), -1) < 0) {
      if (errno == EINTR) continue;
      break;
    }
    for (std::size_t i = 0; i < fds.size(); ++i) {
      if (fds[i].fd < 0 || fds[i].revents == 0) continue;
      auto n = ::read(fds[i].fd, buffer, sizeof(buffer));
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) {
        ::close(fds[i].fd);
        fds[i].fd = -1;
        --open;
        continue;
      }
      readers[i].second(std::string_view(buffer, static_cast<std::size_t>(n)));
    }
  }
}

struct Pipe {
  int read = -1;
  int write = -1;
  bool Open() {
    int fds[2];
#ifdef __linux__
    // Atomic, so a child started by another thread at the same moment inherits neither end
    // (which would hold our reader open until that child ends).
    if (::pipe2(fds, O_CLOEXEC) != 0) return false;
#else
    if (::pipe(fds) != 0) return false;
    ::fcntl(fds[0], F_SETFD, FD_CLOEXEC);
    ::fcntl(fds[1], F_SETFD, FD_CLOEXEC);
#endif
    read = fds[0];
    write = fds[1];
    return true;
  }
};

}  // namespace

std::optional<std::string> FindInSearchPath(std::string_view name,
                                            const std::optional<std::string>& search_path) {
  std::string path_list = search_path ? *search_path : GetEnvOrEmpty("PATH");
  std::size_t start = 0;
  while (start <= path_list.size()) {
    std::size_t end = path_list.find(':', start);
    if (end == std::string::npos) end = path_list.size();
    std::string dir = path_list.substr(start, end - start);
    start = end + 1;
    if (dir.empty() || dir[0] != '/') continue;
    std::string candidate = dir + "/" + std::string(name);
    if (IsExecutableFile(candidate)) return candidate;
  }
  return std::nullopt;
}

namespace {

// The child with the console inherited, waited for: its exit code and the signal that ended it.
Result<ConsoleChildEnd> RunToItsEnd(const ChildSpec& child) {
  Pipe input;
  if (child.stdin_text && !input.Open()) return Fail(ErrorFromErrno(errno, "pipe", child.program));
  int null_fd = -1;
  if (child.stderr_to_null_device) {
    null_fd = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (null_fd < 0) {
      int error = errno;
      if (input.read >= 0) ::close(input.read);
      if (input.write >= 0) ::close(input.write);
      return Fail(ErrorFromErrno(error, "open", "/dev/null"));
    }
  }
  auto pid = Spawn(child, input.read, -1, null_fd, false, {});
  if (null_fd >= 0) ::close(null_fd);
  if (input.read >= 0) ::close(input.read);
  if (!pid) {
    if (input.write >= 0) ::close(input.write);
    return Fail(pid.error());
  }
  PassInterruptsTo(*pid);
  if (input.write >= 0) {
    WriteAllTo(input.write, *child.stdin_text);
    ::close(input.write);
  }
  // Waited for without reaping first: until the child is no longer named, its number is
  // not given to another process.
  siginfo_t ended{};
  while (::waitid(P_PID, static_cast<id_t>(*pid), &ended, WEXITED | WNOWAIT) < 0 &&
         errno == EINTR) {
  }
  const bool by_signal = ended.si_code == CLD_KILLED || ended.si_code == CLD_DUMPED;
  const int signal = by_signal ? ended.si_status : 0;
  PassedToChildEnded(signal);
  auto code = Wait(*pid);
  if (!code) return Fail(code.error());
  return ConsoleChildEnd{*code, signal};
}

}  // namespace

Result<int> RunAndWait(const ChildSpec& child) {
  auto ended = RunToItsEnd(child);
  if (!ended) return Fail(ended.error());
  return ended->exit_code;
}

Result<ConsoleChildEnd> RunOnConsole(const ChildSpec& child) {
  SwallowInterruptsForever();
  // Before the child can change it.
  const NotedTerminalMode found;
  auto ended = RunToItsEnd(child);
  if (ended && ended->signal != 0) found.PutBackInForeground();
  return ended;
}

Result<int> RunWithOutput(const ChildSpec& child,
                          const std::function<void(std::string_view)>& on_output) {
  Pipe input;
  Pipe output;
  if ((child.stdin_text && !input.Open()) || !output.Open()) {
    return Fail(ErrorFromErrno(errno, "pipe", child.program));
  }
  auto pid = Spawn(child, input.read, output.write, output.write, false, {});
  if (input.read >= 0) ::close(input.read);
  ::close(output.write);
  if (!pid) {
    if (input.write >= 0) ::close(input.write);
    ::close(output.read);
    return Fail(pid.error());
  }
  Pump(input.write, child.stdin_text, {{output.read, on_output}});
  return Wait(*pid);
}

Result<CapturedOutput> RunCaptured(const ChildSpec& child) {
  Pipe input;
  Pipe out;
  Pipe err;
  if ((child.stdin_text && !input.Open()) || !out.Open() || !err.Open()) {
    return Fail(ErrorFromErrno(errno, "pipe", child.program));
  }
  auto pid = Spawn(child, input.read, out.write, err.write, false, {});
  if (input.read >= 0) ::close(input.read);
  ::close(out.write);
  ::close(err.write);
  if (!pid) {
    if (input.write >= 0) ::close(input.write);
    ::close(out.read);
    ::close(err.read);
    return Fail(pid.error());
  }
  CapturedOutput result;
  Pump(input.write, child.stdin_text,
       {{out.read, [&](std::string_view s) { result.standard_output.append(s); }},
        {err.read, [&](std::string_view s) { result.standard_error.append(s); }}});
  auto code = Wait(*pid);
  if (!code) return Fail(code.error());
  result.exit_code = *code;
  return result;
}

Result<CapturedOutput> RunCaptured(const ChildSpec& child, const CaptureBounds& bounds) {
  using Clock = std::chrono::steady_clock;
  Pipe input;
  Pipe out;
  Pipe err;
  if ((child.stdin_text && !input.Open()) || !out.Open() || !err.Open()) {
    return Fail(ErrorFromErrno(errno, "pipe", child.program));
  }
  // Set before the child starts, so that no interrupt slips between its start and the watch.
  GroupGuard guard;
  auto pid = Spawn(child, input.read, out.write, err.write, false, {}, true);
  if (input.read >= 0) ::close(input.read);
  ::close(out.write);
  ::close(err.write);
  if (!pid) {
    if (input.write >= 0) ::close(input.write);
    ::close(out.read);
    ::close(err.read);
    return Fail(pid.error());
  }
  guard.Watch(*pid);
  if (input.write >= 0) {
    // The child may never read: the text goes out as far as the pipe takes it at once.
    ::fcntl(input.write, F_SETFL, O_NONBLOCK);
    if (child.stdin_text) WriteAllTo(input.write, *child.stdin_text);
    ::close(input.write);
  }
  const Clock::time_point started = Clock::now();
  auto timed_out = [&] {
    auto ms = bounds.time_limit.count();
    return Error("timed out after " +
                     (ms % 1000 == 0 ? std::to_string(ms / 1000) + "s" : std::to_string(ms) + "ms"),
                 kChildTimedOut);
  };
  std::optional<Clock::time_point> deadline;
  if (bounds.time_limit.count() > 0) deadline = started + bounds.time_limit;
  CapturedOutput result;
  std::optional<int> exit_code;
  std::optional<Error> failure;
  pollfd fds[2] = {{out.read, POLLIN, 0}, {err.read, POLLIN, 0}};
  std::string* sinks[2] = {&result.standard_output, &result.standard_error};
  int open = 2;
  char buffer[16384];
  while (open > 0) {
    if (!exit_code) {
      int status = 0;
      pid_t done = ::waitpid(*pid, &status, WNOHANG);
      if (done == *pid) {
        exit_code = DecodeStatus(status);
        // What it started may hold the output open for ever; a second is enough to drain
        // what the child itself wrote.
        auto grace = Clock::now() + std::chrono::seconds(1);
        if (!deadline || grace < *deadline) deadline = grace;
      }
    }
    int wait_ms = 100;
    if (deadline) {
      auto left = std::chrono::duration_cast<std::chrono::milliseconds>(*deadline - Clock::now());
      if (left.count() <= 0) {
        if (!exit_code) failure = timed_out();
        break;
      }
      if (left.count() < wait_ms) wait_ms = static_cast<int>(left.count());
    }
    if (::poll(fds, 2, wait_ms) < 0) {
      if (errno == EINTR) continue;
      break;
    }
    for (int i = 0; i < 2; ++i) {
      if (fds[i].fd < 0 || fds[i].revents == 0) continue;
      auto n = ::read(fds[i].fd, buffer, sizeof buffer);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) {
        ::close(fds[i].fd);
        fds[i].fd = -1;
        --open;
        continue;
      }
      sinks[i]->append(buffer, static_cast<std::size_t>(n));
    }
    if (bounds.output_limit > 0 &&
        result.standard_output.size() + result.standard_error.size() > bounds.output_limit) {
      failure = Error("printed more than " + std::to_string(bounds.output_limit) + " bytes",
                      kChildOutputTooLarge);
      break;
    }
  }
  const bool held_open = open > 0;
  for (pollfd& fd : fds) {
    if (fd.fd >= 0) ::close(fd.fd);
  }
  // The child closed its output, but may not have exited yet.
  while (!exit_code && !failure) {
    int status = 0;
    if (::waitpid(*pid, &status, WNOHANG) == *pid) {
      exit_code = DecodeStatus(status);
      break;
    }
    if (deadline && Clock::now() >= *deadline) {
      failure = timed_out();
      break;
    }
    ::poll(nullptr, 0, 20);
  }
  // Whatever the child started in its group goes with it. The group is only signalled
  // while it surely exists: its leader not yet reaped, or a member holding our pipes.
  if (held_open || !exit_code) ::kill(-*pid, SIGKILL);
  guard.Release();
  if (!exit_code) {
    ::kill(*pid, SIGKILL);
    auto code = Wait(*pid);
    if (!code) return Fail(code.error());
    exit_code = *code;
  }
  if (failure) return Fail(*failure);
  result.exit_code = *exit_code;
  return result;
}

Status StartDetached(const ChildSpec& child) {
  int null_fd = ::open("/dev/null", O_RDWR | O_CLOEXEC);
  if (null_fd < 0) return Fail(ErrorFromErrno(errno, "open", "/dev/null"));
  // A new session keeps the child out of our console's interrupts; it is not waited
  // for and is reparented when this process ends.
  auto pid = Spawn(child, null_fd, null_fd, null_fd, true, {}, false, false);
  ::close(null_fd);
  if (!pid) return Fail(pid.error());
  return {};
}

Status StartWithConsole(const ChildSpec& child) {
  auto pid = Spawn(child, -1, -1, -1, false, {}, false, false);
  if (!pid) return Fail(pid.error());
  return {};
}

}  // namespace zt::platform
#endif
