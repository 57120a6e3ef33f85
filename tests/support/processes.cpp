/*
 * Reads process states and parents from the stat files under /proc, with one helper that cuts off
 * the process id and name; a file that cannot be read counts as a process that is gone.
 */
#ifdef __linux__
#include "support/processes.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

namespace zt::testing {
namespace {

// The fields of /proc/<pid>/stat after the name, which may itself hold blanks and brackets.
bool StatFieldsAfterName(const std::filesystem::path& stat_file, std::string& fields) {
  std::ifstream stat(stat_file);
  std::string line;
  if (!std::getline(stat, line)) return false;
  // The last bracket ends the name: "12 (a) b) S 1" yields "S 1". The length check below leaves at
  // least one character, which ProcessState relies on for fields[0].
  auto after_name = line.rfind(')');
  if (after_name == std::string::npos || after_name + 2 >= line.size()) return false;
  fields = line.substr(after_name + 2);
  return true;
}

}  // namespace

char ProcessState(int pid) {
  std::string fields;
  if (!StatFieldsAfterName("/proc/" + std::to_string(pid) + "/stat", fields)) return 0;
  return fields[0];
}

bool ProcessRuns(int pid) {
  const char state = ProcessState(pid);
  return state != 0 && state != 'Z';
}

bool ProcessEndsWithin(int pid, std::chrono::milliseconds limit) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  // The state is looked at before the clock, so a process that has already ended gives true even
  // with a limit of zero.
  while (ProcessRuns(pid)) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return true;
}

std::vector<int> ChildProcessesOf(int parent) {
  std::vector<int> children;
  for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
    const std::string name = entry.path().filename().string();
    if (name.find_first_not_of("0123456789") != std::string::npos) continue;
    std::string fields;
    // A process can end between the listing and this read; it is skipped.
    if (!StatFieldsAfterName(entry.path() / "stat", fields)) continue;
    std::istringstream read(fields);
    std::string state;
    int ppid = 0;
    read >> state >> ppid;
    if (ppid == parent) children.push_back(std::stoi(name));
  }
  return children;
}

}  // namespace zt::testing
#endif
