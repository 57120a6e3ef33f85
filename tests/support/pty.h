// Runs a program on a new pseudo-terminal, as its controlling terminal and its standard
// input, output and error, so that tests can type at it, send Ctrl-C and look at the
// terminal's mode the way a user's terminal would see them. POSIX only.
#pragma once

#include <chrono>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace zt::testing {

// What the shell of PtyProcess::StartJob does with the terminal's mode when its job stops:
// leaves it as the job left it (as dash does), or puts back the mode it had when it started
// the job (as bash does).
enum class ShellOnStop { kLeavesTheMode, kPutsItsModeBack };

class PtyProcess {
 public:
  // Starts the program (argv[0] is its path) with the current environment plus `env`.
  // nullopt when the terminal or the process could not be made. The program leads a session
  // of its own, a process group that is orphaned: the system discards its stops.
  static std::optional<PtyProcess> Start(const std::vector<std::string>& argv,
                                         const std::map<std::string, std::string>& env = {});
  // Starts the program as the job of a small shell with job control that leads the session,
  // as a user's shell does: the job has a process group of its own, the terminal's
  // foreground one, whose stops count, as the shell is in another group of the session. The
  // shell writes at the terminal "JOB:STOPPED:<n>:<signal>" when the job stops for the nth
  // time, once it has the terminal back; it then reads a line, "fg" or "bg", and continues
  // the job in the foreground (the terminal given back) or in the background. When the job
  // ends it writes "JOB:EXITED:<code>" and ends with that code (128 + the signal for a job
  // that a signal ended). Wait() and Signal() are the shell's.
  static std::optional<PtyProcess> StartJob(const std::vector<std::string>& argv,
                                            const std::map<std::string, std::string>& env,
                                            ShellOnStop on_stop);
  PtyProcess(PtyProcess&& other) noexcept;
  PtyProcess& operator=(PtyProcess&&) = delete;
  ~PtyProcess();  // kills the process if it still runs

  // Types text at the terminal ("\x03" is Ctrl-C).
  bool Write(const std::string& text);
  // Sends the signal to the process itself.
  bool Signal(int signal);
  // Sends the signal to the job of StartJob.
  bool SignalJob(int signal);
  // Sends the signal to the whole process group of that job, as its shell does.
  bool SignalJobGroup(int signal);
  // The process id of that job (its process group's too); -1 without one.
  int job_pid() const { return job_pid_; }
  // The process id of the program (of the shell, for StartJob); -1 once waited for.
  int pid() const { return pid_; }
  // Reads what the process printed until `needle` appears in all output read so far, or
  // until `limit` passes (a guard against a hung test, not a measurement). Returns whether
  // the needle was seen; output() holds everything read.
  bool ReadUntil(const std::string& needle,
                 std::chrono::milliseconds limit = std::chrono::seconds(20));
  // The same, for a needle that appears after the first `from` bytes of the output.
  bool ReadUntilAfter(std::size_t from, const std::string& needle,
                      std::chrono::milliseconds limit = std::chrono::seconds(20));
  const std::string& output() const { return output_; }

  // Whether the terminal echoes typed characters now.
  bool EchoOn() const;
  // Polls until the echo flag has the given state, within `limit`.
  bool WaitForEcho(bool on, std::chrono::milliseconds limit = std::chrono::seconds(20)) const;
  // Whether the terminal reads lines without echo now, as a hidden question sets it: unlike a
  // line editor's mode (bash's at its prompt), which reads each key without echo.
  bool LineInputWithoutEcho() const;
  // Polls until it does, within `limit`.
  bool WaitForLineInputWithoutEcho(
      std::chrono::milliseconds limit = std::chrono::seconds(20)) const;

  // Waits for the process to end: its exit code, or 128 + the signal that ended it.
  int Wait();
  // The same, as the system gives it (WIFSIGNALED, WCOREDUMP, ...); -1 when there is none.
  int WaitStatus();

 private:
  PtyProcess(int master, int pid) : master_(master), pid_(pid) {}
  static std::optional<PtyProcess> Launch(const std::vector<std::string>& argv,
                                          const std::map<std::string, std::string>& env,
                                          std::optional<ShellOnStop> shell);
  // ReadUntil, for any sign that the output is complete.
  bool ReadUntilSeen(const std::function<bool()>& seen, std::chrono::milliseconds limit);
  int master_ = -1;
  int pid_ = -1;
  int job_pid_ = -1;
  std::string output_;
};

// Polls until every process of the process group is stopped, within `limit`.
bool WaitForGroupStopped(int group, std::chrono::milliseconds limit = std::chrono::seconds(20));

// The path of the running test executable, for re-running it as a child.
std::string SelfExecutablePath();

}  // namespace zt::testing
