// Console facilities: terminal detection and input without echo.
#pragma once

#include <optional>
#include <string>

namespace zt::platform {

enum class Stream { kStdin = 0, kStdout = 1, kStderr = 2 };

bool IsTerminal(Stream stream);

// Turns echo off on standard input while alive and restores the saved mode on
// destruction. Restore() may also be called from an interrupt path.
class EchoOffGuard {
 public:
  EchoOffGuard();
  ~EchoOffGuard();
  EchoOffGuard(const EchoOffGuard&) = delete;
  EchoOffGuard& operator=(const EchoOffGuard&) = delete;
  bool active() const { return active_; }
  void Restore();

 private:
  bool active_ = false;
  struct Saved;
  Saved* saved_ = nullptr;
};

// Reads one byte from standard input without buffering (so that chained prompts
// over a pipe never swallow each other's input); nullopt at end of input or error.
std::optional<char> ReadStdinByte();

}  // namespace zt::platform
