// Child processes through CreateProcessW: the program's full path is always given, so
// the system never searches the current directory, and no command interpreter sits in
// between; the command line is quoted for CommandLineToArgvW.
// A child inherits exactly its three standard handles and nothing else of ours: a handle it
// holds by mistake (our own standard output, say) keeps a pipe open for whoever reads ours.
// A child that we wait for runs in a job that ends it, and what it starts, when we end, however
// we end (even by TerminateProcess); one that we start without waiting outlives us.
#include <windows.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <initializer_list>
#include <memory>
#include <mutex>
#include <thread>

#include "platform/files.h"
#include "platform/paths.h"
#include "platform/process.h"
#include "platform/signals.h"
#include "platform/windows_text.h"

namespace zt::platform {
namespace {

bool IsAbsoluteWindowsPath(std::string_view path) {
  bool drive = path.size() >= 3 && path[1] == ':' && (path[2] == '\\' || path[2] == '/');
  bool unc = path.size() >= 2 && (path[0] == '\\' || path[0] == '/') &&
             (path[1] == '\\' || path[1] == '/');
  return drive || unc;
}

bool HasExtension(std::string_view name) {
  std::size_t dot = name.find_last_of('.');
  std::size_t separator = name.find_last_of("\\/");
  return dot != std::string_view::npos && (separator == std::string_view::npos || dot > separator);
}

// A name without extension also matches name.exe, as the command interpreter would find it.
std::optional<std::string> ExistingProgram(const std::string& candidate) {
  if (IsRegularFile(candidate)) return candidate;
  if (!HasExtension(candidate) && IsRegularFile(candidate + ".exe")) return candidate + ".exe";
  return std::nullopt;
}

std::optional<std::string> PathOf(const Environment& environment) {
  for (const auto& entry : environment) {
    if (entry.size() > 5 && entry[4] == '=' &&
        CompareStringOrdinal(Widen(entry.substr(0, 4)).c_str(), 4, L"PATH", 4, TRUE) ==
            CSTR_EQUAL) {
      return entry.substr(5);
    }
  }
  return std::string();
}

Result<std::string> ResolveProgram(const std::string& program,
                                   const std::optional<Environment>& environment) {
  if (program.find_first_of("\\/:") != std::string::npos) {
    if (auto found = ExistingProgram(program)) return *found;
    return program;  // CreateProcessW reports what is wrong with it
  }
  std::optional<std::string> path_list;
  if (environment) path_list = PathOf(*environment);
  if (auto found = FindInSearchPath(program, path_list)) return *found;
  return Fail("executable file not found in %PATH%: " + program, ErrorKind::kNotFound);
}

// The environment block: UTF-16 "NAME=value" entries, sorted as the system expects.
std::wstring EnvironmentBlock(const Environment& environment) {
  std::vector<std::wstring> entries;
  for (const auto& entry : environment) entries.push_back(Widen(entry));
  std::sort(entries.begin(), entries.end(), [](const std::wstring& a, const std::wstring& b) {
    return CompareStringOrdinal(a.c_str(), static_cast<int>(a.size()), b.c_str(),
                                static_cast<int>(b.size()), TRUE) == CSTR_LESS_THAN;
  });
  std::wstring block;
  for (const auto& entry : entries) {
    block += entry;
    block += L'\0';
  }
  block += L'\0';
  return block;
}

struct Handle {
  HANDLE value = nullptr;
  Handle() = default;
  explicit Handle(HANDLE h) : value(h) {}
  Handle(const Handle&) = delete;
  Handle& operator=(const Handle&) = delete;
  ~Handle() { Close(); }
  void Close() {
    if (value != nullptr && value != INVALID_HANDLE_VALUE) CloseHandle(value);
    value = nullptr;
  }
};

// A pipe whose ends are not inherited; Spawn hands the child inheritable copies only.
bool OpenPipe(Handle& read, Handle& write) {
  return CreatePipe(&read.value, &write.value, nullptr, 0) != 0;
}

HANDLE InheritableCopy(HANDLE handle) {
  if (handle == nullptr || handle == INVALID_HANDLE_VALUE) return nullptr;
  HANDLE copy = nullptr;
  if (!DuplicateHandle(GetCurrentProcess(), handle, GetCurrentProcess(), &copy, 0, TRUE,
                       DUPLICATE_SAME_ACCESS)) {
    return nullptr;
  }
  return copy;
}

struct Streams {
  HANDLE input = nullptr;  // nullptr: this process's own
  HANDLE output = nullptr;
  HANDLE error = nullptr;
};

// A console handle of Windows 7 and before: a pseudo-handle that the console, not the kernel,
// hands on, which a handle list must not hold (the two low bits of a kernel handle are zero).
// From Windows 8 on, console handles are kernel handles like any other.
bool IsConsolePseudoHandle(HANDLE handle) {
  return (reinterpret_cast<ULONG_PTR>(handle) & 3) == 3 && GetFileType(handle) == FILE_TYPE_CHAR;
}

// The attribute list that names the only handles a child inherits.
class InheritedHandles {
 public:
  InheritedHandles(const InheritedHandles&) = delete;
  InheritedHandles& operator=(const InheritedHandles&) = delete;
  ~InheritedHandles() {
    if (list_ != nullptr) DeleteProcThreadAttributeList(list_);
  }

  // The distinct kernel handles among `handles`, which are inheritable; `handles_` must stay
  // where it is for as long as the list, which points into it.
  static Result<std::unique_ptr<InheritedHandles>> Of(std::initializer_list<HANDLE> handles) {
    std::unique_ptr<InheritedHandles> inherited(new InheritedHandles());
    for (HANDLE handle : handles) {
      if (handle == nullptr || handle == INVALID_HANDLE_VALUE) continue;
      if (IsConsolePseudoHandle(handle)) {
        inherited->console_pseudo_handles_ = true;
        continue;
      }
      auto& list = inherited->handles_;
      if (std::find(list.begin(), list.end(), handle) == list.end()) list.push_back(handle);
    }
    // An empty handle list is refused where handles are inherited: then none are.
    if (inherited->handles_.empty()) return inherited;
    SIZE_T size = 0;
    InitializeProcThreadAttributeList(nullptr, 1, 0, &size);
    inherited->room_.resize(size);
    auto* list = reinterpret_cast<LPPROC_THREAD_ATTRIBUTE_LIST>(inherited->room_.data());
    if (!InitializeProcThreadAttributeList(list, 1, 0, &size)) {
      return Fail(ErrorFromWindows(GetLastError(), "start", "child"));
    }
    inherited->list_ = list;
    if (!UpdateProcThreadAttribute(list, 0, PROC_THREAD_ATTRIBUTE_HANDLE_LIST,
                                   inherited->handles_.data(),
                                   inherited->handles_.size() * sizeof(HANDLE), nullptr, nullptr)) {
      return Fail(ErrorFromWindows(GetLastError(), "start", "child"));
    }
    return inherited;
  }

  // nullptr when no kernel handle is inherited.
  LPPROC_THREAD_ATTRIBUTE_LIST list() const { return list_; }
  // Windows 7 with every standard handle on the console: none is a kernel handle, so the child
  // inherits none and takes the console's own input and output, which are the same ones.
  bool OnlyConsolePseudoHandles() const { return list_ == nullptr && console_pseudo_handles_; }

 private:
  InheritedHandles() = default;
  std::vector<HANDLE> handles_;
  std::vector<char> room_;
  LPPROC_THREAD_ATTRIBUTE_LIST list_ = nullptr;
  bool console_pseudo_handles_ = false;
};

Result<Handle*> Spawn(const ChildSpec& child, Streams streams, DWORD flags, Handle& process,
                      HANDLE job = nullptr) {
  auto path = ResolveProgram(child.program, child.environment);
  if (!path) return Fail(path.error());
  std::wstring application = Widen(*path);
  std::wstring command_line = Widen(WindowsCommandLine(child.program, child.args));
  std::wstring block;
  if (child.environment) block = EnvironmentBlock(*child.environment);

  Handle input(InheritableCopy(streams.input ? streams.input : GetStdHandle(STD_INPUT_HANDLE)));
  Handle output(InheritableCopy(streams.output ? streams.output : GetStdHandle(STD_OUTPUT_HANDLE)));
  Handle error(InheritableCopy(streams.error ? streams.error : GetStdHandle(STD_ERROR_HANDLE)));
  auto inherited = InheritedHandles::Of({input.value, output.value, error.value});
  if (!inherited) return Fail(inherited.error());
  STARTUPINFOEXW startup{};
  startup.StartupInfo.cb = sizeof startup.StartupInfo;
  if (!(*inherited)->OnlyConsolePseudoHandles()) {
    startup.StartupInfo.dwFlags = STARTF_USESTDHANDLES;
    startup.StartupInfo.hStdInput = input.value;
    startup.StartupInfo.hStdOutput = output.value;
    startup.StartupInfo.hStdError = error.value;
  }
  startup.lpAttributeList = (*inherited)->list();
  const BOOL inherit = startup.lpAttributeList != nullptr;
  if (inherit) {
    startup.StartupInfo.cb = sizeof startup;
    flags |= EXTENDED_STARTUPINFO_PRESENT;
  }
  PROCESS_INFORMATION info{};
  if (job != nullptr) flags |= CREATE_SUSPENDED;  // in its job before it can start anything
  BOOL started =
      CreateProcessW(application.c_str(), command_line.data(), nullptr, nullptr, inherit,
                     flags | CREATE_UNICODE_ENVIRONMENT, child.environment ? block.data() : nullptr,
                     nullptr, &startup.StartupInfo, &info);
  if (!started) return Fail(ErrorFromWindows(GetLastError(), "start", *path));
  if (job != nullptr) {
    // This fails where we run in a job ourselves that cannot hold another (jobs nest from
    // Windows 8 on only): the child then runs without one, as before, in our own job, and is
    // not ended with us.
    AssignProcessToJobObject(job, info.hProcess);
    ResumeThread(info.hThread);
  }
  CloseHandle(info.hThread);
  process.value = info.hProcess;
  return &process;
}

// The job of a child that we wait for: when we end, however we end, the system closes our
// handle to it and so ends the child and what it started. A child may still leave it when it
// asks to (CREATE_BREAKAWAY_FROM_JOB), as one that means to outlive us does.
void JobEndingWithUs(Handle& job) {
  job.value = CreateJobObjectW(nullptr, nullptr);
  if (job.value == nullptr) return;  // the child then runs without one
  JOBOBJECT_EXTENDED_LIMIT_INFORMATION limits{};
  limits.BasicLimitInformation.LimitFlags =
      JOB_OBJECT_LIMIT_KILL_ON_JOB_CLOSE | JOB_OBJECT_LIMIT_BREAKAWAY_OK;
  if (!SetInformationJobObject(job.value, JobObjectExtendedLimitInformation, &limits,
                               sizeof limits)) {
    job.Close();
  }
}

// Once the child has ended by itself, what it started and left running goes on, as it does
// on POSIX: the job no longer ends them when we let it go.
void LetTheRestOutliveUs(Handle& job) {
  if (job.value == nullptr) return;
  JOBOBJECT_EXTENDED_LIMIT_INFORMATION limits{};
  limits.BasicLimitInformation.LimitFlags = JOB_OBJECT_LIMIT_BREAKAWAY_OK;
  SetInformationJobObject(job.value, JobObjectExtendedLimitInformation, &limits, sizeof limits);
  job.Close();
}

Result<int> Wait(Handle& process) {
  if (WaitForSingleObject(process.value, INFINITE) != WAIT_OBJECT_0) {
    return Fail(ErrorFromWindows(GetLastError(), "wait", "child"));
  }
  DWORD code = 0;
  if (!GetExitCodeProcess(process.value, &code)) {
    return Fail(ErrorFromWindows(GetLastError(), "wait", "child"));
  }
  return static_cast<int>(code);
}

void WriteAllTo(Handle& pipe, const std::string& text) {
  std::size_t done = 0;
  while (done < text.size()) {
    DWORD written = 0;
    DWORD piece = static_cast<DWORD>(std::min<std::size_t>(text.size() - done, 1 << 20));
    if (!WriteFile(pipe.value, text.data() + done, piece, &written, nullptr) || written == 0) break;
    done += written;
  }
  pipe.Close();
}

void ReadAll(Handle& pipe, const std::function<void(std::string_view)>& on_chunk) {
  char buffer[16384];
  while (true) {
    DWORD read = 0;
    if (!ReadFile(pipe.value, buffer, sizeof buffer, &read, nullptr) || read == 0) break;
    on_chunk(std::string_view(buffer, read));
  }
  pipe.Close();
}

}  // namespace

std::optional<std::string> FindInSearchPath(std::string_view name,
                                            const std::optional<std::string>& search_path) {
  std::string path_list = search_path ? *search_path : GetEnvOrEmpty("PATH");
  std::size_t start = 0;
  while (start <= path_list.size()) {
    std::size_t end = path_list.find(';', start);
    if (end == std::string::npos) end = path_list.size();
    std::string dir = path_list.substr(start, end - start);
    start = end + 1;
    if (dir.size() >= 2 && dir.front() == '"' && dir.back() == '"')
      dir = dir.substr(1, dir.size() - 2);
    if (!IsAbsoluteWindowsPath(dir)) continue;
    if (auto found = ExistingProgram(JoinWindowsPath({dir, name}))) return found;
  }
  return std::nullopt;
}

Result<int> RunAndWait(const ChildSpec& child) {
  Handle input_read, input_write;
  if (child.stdin_text && !OpenPipe(input_read, input_write)) {
    return Fail(ErrorFromWindows(GetLastError(), "pipe", child.program));
  }
  Handle null_device;
  if (child.stderr_to_null_device) {
    null_device.value = CreateFileW(L"NUL", GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                    nullptr, OPEN_EXISTING, 0, nullptr);
    if (null_device.value == INVALID_HANDLE_VALUE) {
      return Fail(ErrorFromWindows(GetLastError(), "open", "NUL"));
    }
  }
  Handle job, process;
  JobEndingWithUs(job);
  auto started =
      Spawn(child, {input_read.value, nullptr, null_device.value}, 0, process, job.value);
  input_read.Close();
  if (!started) return Fail(started.error());
  if (child.stdin_text) WriteAllTo(input_write, *child.stdin_text);
  auto code = Wait(process);
  LetTheRestOutliveUs(job);
  return code;
}

// The console's Ctrl-C and Ctrl-Break reach the child from the console; its end is its exit
// code, and a console's mode is each program's own.
Result<ConsoleChildEnd> RunOnConsole(const ChildSpec& child) {
  SwallowInterruptsForever();
  auto code = RunAndWait(child);
  if (!code) return Fail(code.error());
  return ConsoleChildEnd{*code, 0};
}

Result<int> RunWithOutput(const ChildSpec& child,
                          const std::function<void(std::string_view)>& on_output) {
  Handle input_read, input_write, output_read, output_write;
  if ((child.stdin_text && !OpenPipe(input_read, input_write)) ||
      !OpenPipe(output_read, output_write)) {
    return Fail(ErrorFromWindows(GetLastError(), "pipe", child.program));
  }
  Handle job, process;
  JobEndingWithUs(job);
  auto started = Spawn(child, {input_read.value, output_write.value, output_write.value}, 0,
                       process, job.value);
  input_read.Close();
  output_write.Close();
  if (!started) return Fail(started.error());
  std::thread feeder;
  if (child.stdin_text) feeder = std::thread([&] { WriteAllTo(input_write, *child.stdin_text); });
  ReadAll(output_read, on_output);
  if (feeder.joinable()) feeder.join();
  auto code = Wait(process);
  LetTheRestOutliveUs(job);
  return code;
}

Result<CapturedOutput> RunCaptured(const ChildSpec& child) {
  Handle input_read, input_write, out_read, out_write, err_read, err_write;
  if ((child.stdin_text && !OpenPipe(input_read, input_write)) || !OpenPipe(out_read, out_write) ||
      !OpenPipe(err_read, err_write)) {
    return Fail(ErrorFromWindows(GetLastError(), "pipe", child.program));
  }
  Handle job, process;
  JobEndingWithUs(job);
  auto started =
      Spawn(child, {input_read.value, out_write.value, err_write.value}, 0, process, job.value);
  input_read.Close();
  out_write.Close();
  err_write.Close();
  if (!started) return Fail(started.error());
  CapturedOutput result;
  std::thread feeder;
  if (child.stdin_text) feeder = std::thread([&] { WriteAllTo(input_write, *child.stdin_text); });
  std::thread errors(
      [&] { ReadAll(err_read, [&](std::string_view s) { result.standard_error.append(s); }); });
  ReadAll(out_read, [&](std::string_view s) { result.standard_output.append(s); });
  errors.join();
  if (feeder.joinable()) feeder.join();
  auto code = Wait(process);
  LetTheRestOutliveUs(job);
  if (!code) return Fail(code.error());
  result.exit_code = *code;
  return result;
}

Result<CapturedOutput> RunCaptured(const ChildSpec& child, const CaptureBounds& bounds) {
  using Clock = std::chrono::steady_clock;
  Handle input_read, input_write, out_read, out_write, err_read, err_write;
  if ((child.stdin_text && !OpenPipe(input_read, input_write)) || !OpenPipe(out_read, out_write) ||
      !OpenPipe(err_read, err_write)) {
    return Fail(ErrorFromWindows(GetLastError(), "pipe", child.program));
  }
  // The job plays the part of the POSIX process group: ending it ends everything the
  // child started too. A Ctrl-C that ends us closes the job's only handle, which ends them
  // as well (kill on close), so no interrupt handler is needed here.
  Handle job(CreateJobObjectW(nullptr, nullptr));
  JOBOBJECT_EXTENDED_LIMIT_INFORMATION limits{};
  limits.BasicLimitInformation.LimitFlags = JOB_OBJECT_LIMIT_KILL_ON_JOB_CLOSE;
  SetInformationJobObject(job.value, JobObjectExtendedLimitInformation, &limits, sizeof limits);
  Handle process;
  auto started =
      Spawn(child, {input_read.value, out_write.value, err_write.value}, 0, process, job.value);
  input_read.Close();
  out_write.Close();
  err_write.Close();
  if (!started) return Fail(started.error());
  // The child may never read: its input is written by a thread of its own.
  std::thread feeder;
  if (child.stdin_text) feeder = std::thread([&] { WriteAllTo(input_write, *child.stdin_text); });

  std::mutex mutex;
  CapturedOutput result;
  std::atomic<bool> flooded{false};
  auto reader = [&](Handle& pipe, std::string& sink) {
    ReadAll(pipe, [&](std::string_view chunk) {
      std::lock_guard lock(mutex);
      sink.append(chunk);
      if (bounds.output_limit > 0 &&
          result.standard_output.size() + result.standard_error.size() > bounds.output_limit) {
        flooded = true;
        TerminateJobObject(job.value, 1);
      }
    });
  };
  std::atomic<int> open_streams{2};
  std::thread out_thread([&] {
    reader(out_read, result.standard_output);
    --open_streams;
  });
  std::thread err_thread([&] {
    reader(err_read, result.standard_error);
    --open_streams;
  });

  DWORD wait =
      bounds.time_limit.count() > 0 ? static_cast<DWORD>(bounds.time_limit.count()) : INFINITE;
  auto started_at = Clock::now();
  bool timed_out = WaitForSingleObject(process.value, wait) == WAIT_TIMEOUT;
  if (!timed_out) {
    // What it started may hold the output open for ever; a second drains the child's own.
    auto left = std::chrono::milliseconds(1000);
    if (bounds.time_limit.count() > 0) {
      left = std::min(left, std::chrono::duration_cast<std::chrono::milliseconds>(
                                bounds.time_limit - (Clock::now() - started_at)));
    }
    auto until = Clock::now() + std::max(left, std::chrono::milliseconds(0));
    while (open_streams > 0 && Clock::now() < until) Sleep(20);
  }
  TerminateJobObject(job.value, 1);
  out_thread.join();
  err_thread.join();
  if (feeder.joinable()) feeder.join();
  if (timed_out) {
    auto ms = bounds.time_limit.count();
    return Fail(Error("timed out after " + (ms % 1000 == 0 ? std::to_string(ms / 1000) + "s"
                                                           : std::to_string(ms) + "ms"),
                      kChildTimedOut));
  }
  if (flooded) {
    return Fail(Error("printed more than " + std::to_string(bounds.output_limit) + " bytes",
                      kChildOutputTooLarge));
  }
  auto code = Wait(process);
  if (!code) return Fail(code.error());
  result.exit_code = *code;
  return result;
}

Status StartDetached(const ChildSpec& child) {
  SECURITY_ATTRIBUTES inherit{sizeof(SECURITY_ATTRIBUTES), nullptr, FALSE};
  Handle null_device(CreateFileW(L"NUL", GENERIC_READ | GENERIC_WRITE,
                                 FILE_SHARE_READ | FILE_SHARE_WRITE, &inherit, OPEN_EXISTING, 0,
                                 nullptr));
  if (null_device.value == INVALID_HANDLE_VALUE) {
    return Fail(ErrorFromWindows(GetLastError(), "open", "NUL"));
  }
  Handle process;
  // No console of ours, and its own process group: an interrupt here never reaches it. Not in
  // a job of ours either: it is meant to go on after we end.
  auto started = Spawn(child, {null_device.value, null_device.value, null_device.value},
                       DETACHED_PROCESS | CREATE_NEW_PROCESS_GROUP, process);
  if (!started) return Fail(started.error());
  return {};
}

// Not in a job of ours: it is meant to go on after we end.
Status StartWithConsole(const ChildSpec& child) {
  Handle process;
  auto started = Spawn(child, {}, 0, process);
  if (!started) return Fail(started.error());
  return {};
}

}  // namespace zt::platform
