// Runs a program on a new pseudo-terminal, as its controlling terminal and its standard
// input, output and error, so that tests can type at it, send Ctrl-C and look at the
// terminal's mode the way a user's terminal would see them. POSIX only.
#pragma once

#include <chrono>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace zt::testing {

class PtyProcess {
 public:
  // Starts the program (argv[0] is its path) with the current environment plus `env`.
  // nullopt when the terminal or the process could not be made.
  static std::optional<PtyProcess> Start(const std::vector<std::string>& argv,
                                         const std::map<std::string, std::string>& env = {});
  PtyProcess(PtyProcess&& other) noexcept;
  PtyProcess& operator=(PtyProcess&&) = delete;
  ~PtyProcess();  // kills the process if it still runs

  // Types text at the terminal ("\x03" is Ctrl-C).
  bool Write(const std::string& text);
  // Sends the signal to the process itself.
  bool Signal(int signal);
  // Reads what the process printed until `needle` appears in all output read so far, or
  // until `limit` passes (a guard against a hung test, not a measurement). Returns whether
  // the needle was seen; output() holds everything read.
  bool ReadUntil(const std::string& needle,
                 std::chrono::milliseconds limit = std::chrono::seconds(20));
  const std::string& output() const { return output_; }

  // Whether the terminal echoes typed characters now.
  bool EchoOn() const;
  // Polls until the echo flag has the given state, within `limit`.
  bool WaitForEcho(bool on, std::chrono::milliseconds limit = std::chrono::seconds(20)) const;

  // Waits for the process to end: its exit code, or 128 + the signal that ended it.
  int Wait();

 private:
  PtyProcess(int master, int pid) : master_(master), pid_(pid) {}
  int master_ = -1;
  int pid_ = -1;
  std::string output_;
};

// The path of the running test executable, for re-running it as a child.
std::string SelfExecutablePath();

}  // namespace zt::testing
