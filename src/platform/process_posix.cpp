#ifndef _WIN32
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/files.h"
#include "platform/paths.h"
#include "platform/process.h"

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

// Spawns with optional redirections: stdin from a pipe, stdout/stderr to given fds.
Result<pid_t> Spawn(const ChildSpec& child, int stdin_fd, int stdout_fd, int stderr_fd,
                    bool new_session, const std::vector<int>& close_fds) {
  auto path = ResolveProgram(child.program, child.environment);
  if (!path) return Fail(path.error());
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  if (stdin_fd >= 0) posix_spawn_file_actions_adddup2(&actions, stdin_fd, STDIN_FILENO);
  if (stdout_fd >= 0) posix_spawn_file_actions_adddup2(&actions, stdout_fd, STDOUT_FILENO);
  if (stderr_fd >= 0) posix_spawn_file_actions_adddup2(&actions, stderr_fd, STDERR_FILENO);
  for (int fd : close_fds) posix_spawn_file_actions_addclose(&actions, fd);
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  // The child starts with default signal dispositions, whatever the parent catches.
  sigset_t defaults;
  sigemptyset(&defaults);
  sigaddset(&defaults, SIGINT);
  sigaddset(&defaults, SIGTERM);
  sigaddset(&defaults, SIGPIPE);
  posix_spawnattr_setsigdefault(&attributes, &defaults);
  short flags = POSIX_SPAWN_SETSIGDEF;
  if (new_session) flags |= POSIX_SPAWN_SETSID;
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

Result<int> RunAndWait(const ChildSpec& child) {
  Pipe input;
  if (child.stdin_text && !input.Open()) return Fail(ErrorFromErrno(errno, "pipe", child.program));
  auto pid = Spawn(child, input.read, -1, -1, false, {});
  if (input.read >= 0) ::close(input.read);
  if (!pid) {
    if (input.write >= 0) ::close(input.write);
    return Fail(pid.error());
  }
  if (input.write >= 0) {
    WriteAllTo(input.write, *child.stdin_text);
    ::close(input.write);
  }
  return Wait(*pid);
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

Status StartDetached(const ChildSpec& child) {
  int null_fd = ::open("/dev/null", O_RDWR | O_CLOEXEC);
  if (null_fd < 0) return Fail(ErrorFromErrno(errno, "open", "/dev/null"));
  // A new session keeps the child out of our console's interrupts; it is not waited
  // for and is reparented when this process ends.
  auto pid = Spawn(child, null_fd, null_fd, null_fd, true, {});
  ::close(null_fd);
  if (!pid) return Fail(pid.error());
  return {};
}

Status StartWithConsole(const ChildSpec& child) {
  auto pid = Spawn(child, -1, -1, -1, false, {});
  if (!pid) return Fail(pid.error());
  return {};
}

}  // namespace zt::platform
#endif
