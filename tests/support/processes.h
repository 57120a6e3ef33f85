// What the system shows of other processes, for tests that check which of a run's processes
// are left: read from /proc. Linux only.
#pragma once

#include <chrono>
#include <vector>

namespace zt::testing {

// The state letter of a process ("R", "S", "T" for a stopped one, "Z" for a zombie); 0 for a
// process that is gone.
char ProcessState(int pid);
// A process that runs and is no zombie.
bool ProcessRuns(int pid);
// Whether the process is gone (or a zombie) within the limit, looked at every few
// milliseconds.
bool ProcessEndsWithin(int pid, std::chrono::milliseconds limit);
// The process ids whose parent is `parent`.
std::vector<int> ChildProcessesOf(int parent);

}  // namespace zt::testing
