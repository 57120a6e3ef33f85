// Test program of the Windows tests: a caller that reads a program's output through a pipe to
// its end, as a script's `$out = zt ...` does. It starts the program that its arguments name
// with its standard output and standard error on one pipe (handles inherited, as such callers
// start theirs) and standard input on the null device, and reads that pipe until it ends.
// With "--end-on TEXT" first, it ends the program from outside (TerminateProcess, as Task
// Manager does) once its output holds TEXT, after opening the process whose id follows the
// first "pid:" in that output (the program's child), and tells whether that child was gone
// within a second; a child still there is then ended, so that the pipe can end.
// It writes, in one write once the program has exited:
//   exit=<code>,exit_ms=<from the start>,output_end_ms=<after the exit, or "open" if not within
//   20 s>,child_gone=<yes, no or ->,end
// and then the output it read.
#include <windows.h>

#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/console.h"
#include "platform/process.h"
#include "platform/windows_text.h"

namespace {

using Clock = std::chrono::steady_clock;

std::mutex g_mutex;
std::condition_variable g_changed;
std::string g_output;
bool g_ended = false;
Clock::time_point g_ended_at;

void ReadToTheEnd(HANDLE pipe) {
  char buffer[4096];
  DWORD read = 0;
  while (ReadFile(pipe, buffer, sizeof buffer, &read, nullptr) && read > 0) {
    std::lock_guard lock(g_mutex);
    g_output.append(buffer, read);
    g_changed.notify_all();
  }
  std::lock_guard lock(g_mutex);
  g_ended = true;
  g_ended_at = Clock::now();
  g_changed.notify_all();
}

// The child named by the first "pid:<digits>" of the output, once it is there.
HANDLE OpenNamedChild() {
  std::unique_lock lock(g_mutex);
  std::size_t at = std::string::npos;
  g_changed.wait_for(lock, std::chrono::seconds(60), [&] {
    at = g_output.find("pid:");
    return g_ended || (at != std::string::npos && g_output.find('\n', at) != std::string::npos);
  });
  if (at == std::string::npos) return nullptr;
  DWORD id = static_cast<DWORD>(std::strtoul(g_output.c_str() + at + 4, nullptr, 10));
  return OpenProcess(SYNCHRONIZE | PROCESS_TERMINATE, FALSE, id);
}

}  // namespace

int main(int argc, char** argv) {
  auto args = zt::platform::CommandLineArguments(argc, argv);
  std::size_t first = 1;
  std::string end_on;
  if (args.size() > 2 && args[1] == "--end-on") {
    end_on = args[2];
    first = 3;
  }
  if (args.size() <= first) return 64;

  SECURITY_ATTRIBUTES inheritable{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
  HANDLE read_end = nullptr, write_end = nullptr;
  if (!CreatePipe(&read_end, &write_end, &inheritable, 0)) return 65;
  SetHandleInformation(read_end, HANDLE_FLAG_INHERIT, 0);
  HANDLE null_device = CreateFileW(L"NUL", GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                   &inheritable, OPEN_EXISTING, 0, nullptr);
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = null_device;
  startup.hStdOutput = write_end;
  startup.hStdError = write_end;
  std::wstring command = zt::platform::Widen(zt::platform::WindowsCommandLine(
      args[first], std::vector<std::string>(args.begin() + first + 1, args.end())));
  PROCESS_INFORMATION process{};
  Clock::time_point started_at = Clock::now();
  if (!CreateProcessW(zt::platform::Widen(args[first]).c_str(), command.data(), nullptr, nullptr,
                      TRUE, 0, nullptr, nullptr, &startup, &process)) {
    return 66;
  }
  CloseHandle(process.hThread);
  CloseHandle(write_end);
  CloseHandle(null_device);
  std::thread reader(ReadToTheEnd, read_end);

  std::string child_gone = "-";
  if (!end_on.empty()) {
    {
      std::unique_lock lock(g_mutex);
      g_changed.wait_for(lock, std::chrono::seconds(60),
                         [&] { return g_ended || g_output.find(end_on) != std::string::npos; });
    }
    HANDLE child = OpenNamedChild();
    TerminateProcess(process.hProcess, 1);
    if (child != nullptr) {
      bool gone = WaitForSingleObject(child, 1000) == WAIT_OBJECT_0;
      child_gone = gone ? "yes" : "no";
      if (!gone) TerminateProcess(child, 1);
      CloseHandle(child);
    }
  }
  WaitForSingleObject(process.hProcess, INFINITE);
  Clock::time_point exited_at = Clock::now();
  DWORD code = 0;
  GetExitCodeProcess(process.hProcess, &code);
  CloseHandle(process.hProcess);

  std::string output_end = "open";
  {
    std::unique_lock lock(g_mutex);
    if (g_changed.wait_for(lock, std::chrono::seconds(20), [] { return g_ended; })) {
      auto after = std::chrono::duration_cast<std::chrono::milliseconds>(g_ended_at - exited_at);
      output_end = std::to_string(after.count() > 0 ? after.count() : 0);
    }
  }
  auto exit_ms =
      std::chrono::duration_cast<std::chrono::milliseconds>(exited_at - started_at).count();
  std::string report = "exit=" + std::to_string(code) + ",exit_ms=" + std::to_string(exit_ms) +
                       ",output_end_ms=" + output_end + ",child_gone=" + child_gone + ",end\n";
  {
    std::lock_guard lock(g_mutex);
    report += g_output;
  }
  DWORD written = 0;
  WriteFile(GetStdHandle(STD_OUTPUT_HANDLE), report.data(), static_cast<DWORD>(report.size()),
            &written, nullptr);
  // A pipe that never ends leaves its reader blocked: the process ends without it.
  if (output_end == "open") ExitProcess(0);
  reader.join();
  CloseHandle(read_end);
  return 0;
}
