// Fatal errors: a wrong use of an internal interface, or a file a plug-in process cannot
// go on without. They are raised as an exception that only the top level of a process
// catches, which prints "fatal error: " and the message and ends with exit code 1.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace zt::sdk::plugin {

class FatalError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

[[noreturn]] void RaiseFatal(const std::string& message);

// "fatal error: " and the message on standard output, without a line end (on standard error
// when the standard output does not take it); exit code 1. Output written so far is flushed
// first.
[[noreturn]] void ReportFatalAndExit(std::string_view message);

// Flushes standard output and error and ends the process at once with the code, without
// running destructors (other threads may still hold locks); with 1 instead of 0 when the
// standard output did not take all it was given (sdk/terminal/lost_output.h).
[[noreturn]] void ExitProcess(int code);

}  // namespace zt::sdk::plugin
