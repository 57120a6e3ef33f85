// Runs one test of this executable again on a console of its own (a pseudo console), for the
// tests whose child must read from or interrupt a real console.
#pragma once

#include <windows.h>

#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/paths.h"
#include "platform/windows_text.h"

namespace zt::platform {

// Runs the test named `test` (Suite.Name) with `variable` set to `value` on a new pseudo
// console, reading (and dropping) what the console shows so that it never blocks; its exit
// code, or nullopt when it could not be run or did not end within two minutes.
inline std::optional<DWORD> RunTestOnAConsoleOfItsOwn(const std::string& test, const char* variable,
                                                      const std::string& value) {
  HANDLE input_read = nullptr, input_write = nullptr, output_read = nullptr, output_write = nullptr;
  if (!CreatePipe(&input_read, &input_write, nullptr, 0)) return std::nullopt;
  if (!CreatePipe(&output_read, &output_write, nullptr, 0)) return std::nullopt;
  HPCON console = nullptr;
  if (FAILED(CreatePseudoConsole({80, 25}, input_read, output_write, 0, &console))) {
    return std::nullopt;
  }
  CloseHandle(input_read);
  CloseHandle(output_write);
  std::thread drain([output_read] {
    char buffer[512];
    DWORD read = 0;
    while (ReadFile(output_read, buffer, sizeof(buffer), &read, nullptr) && read > 0) {
    }
  });
  SIZE_T size = 0;
  InitializeProcThreadAttributeList(nullptr, 1, 0, &size);
  std::vector<char> list_room(size);
  auto* list = reinterpret_cast<LPPROC_THREAD_ATTRIBUTE_LIST>(list_room.data());
  InitializeProcThreadAttributeList(list, 1, 0, &size);
  UpdateProcThreadAttribute(list, 0, PROC_THREAD_ATTRIBUTE_PSEUDOCONSOLE, console, sizeof(console),
                            nullptr, nullptr);
  STARTUPINFOEXW startup{};
  startup.StartupInfo.cb = sizeof(startup);
  startup.lpAttributeList = list;
  std::wstring command = Widen("\"" + ExecutablePath() + "\" --gtest_filter=" + test);
  SetEnvironmentVariableA(variable, value.c_str());
  PROCESS_INFORMATION process{};
  bool started =
      CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, EXTENDED_STARTUPINFO_PRESENT,
                     nullptr, nullptr, &startup.StartupInfo, &process);
  SetEnvironmentVariableA(variable, nullptr);
  std::optional<DWORD> code;
  if (started) {
    DWORD exit_code = 0;
    if (WaitForSingleObject(process.hProcess, 120 * 1000) == WAIT_OBJECT_0 &&
        GetExitCodeProcess(process.hProcess, &exit_code)) {
      code = exit_code;
    } else {
      TerminateProcess(process.hProcess, 1);
    }
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
  }
  DeleteProcThreadAttributeList(list);
  ClosePseudoConsole(console);
  CloseHandle(input_write);
  drain.join();
  CloseHandle(output_read);
  return code;
}

}  // namespace zt::platform
