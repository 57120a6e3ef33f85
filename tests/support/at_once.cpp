#include "support/at_once.h"

#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <string>

namespace zt::testing {
namespace {

bool WriteByte(int fd) {
  char byte = 1;
  while (true) {
    ssize_t n = ::write(fd, &byte, 1);
    if (n == 1) return true;
    if (n < 0 && errno == EINTR) continue;
    return false;
  }
}

bool ReadByte(int fd) {
  char byte = 0;
  while (true) {
    ssize_t n = ::read(fd, &byte, 1);
    if (n == 1) return true;
    if (n < 0 && errno == EINTR) continue;
    return false;
  }
}

}  // namespace

::testing::AssertionResult RunAtOnce(const std::vector<AtOnceStep>& steps) {
  int ready[2];
  int go[2];
  if (::pipe(ready) != 0) return ::testing::AssertionFailure() << "pipe failed";
  if (::pipe(go) != 0) {
    ::close(ready[0]);
    ::close(ready[1]);
    return ::testing::AssertionFailure() << "pipe failed";
  }
  std::vector<pid_t> children;
  for (const AtOnceStep& step : steps) {
    pid_t child = ::fork();
    if (child < 0) break;
    if (child == 0) {
      ::close(ready[0]);
      ::close(go[1]);
      int status = 0;
      try {
        if (step.ready) step.ready();
        // The write end closes once written, so a child that dies before it is ready ends
        // the parent's wait instead of hanging it.
        bool told = WriteByte(ready[1]);
        ::close(ready[1]);
        if (!told || !ReadByte(go[0])) ::_exit(3);
        if (step.act) step.act();
      } catch (...) {
        status = 2;
      }
      ::_exit(status);
    }
    children.push_back(child);
  }
  ::close(ready[1]);
  ::close(go[0]);
  // Every child is ready before any acts (a child that died first shows as the end of the
  // pipe, and the others then go at once).
  size_t ready_count = 0;
  while (ready_count < children.size() && ReadByte(ready[0])) ++ready_count;
  for (size_t i = 0; i < children.size(); ++i) WriteByte(go[1]);
  ::close(go[1]);
  ::close(ready[0]);
  std::string failures;
  for (pid_t child : children) {
    int status = 0;
    if (::waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
      failures += " child " + std::to_string(child) + " status " + std::to_string(status);
    }
  }
  if (children.size() != steps.size()) failures += " fork failed";
  if (ready_count != steps.size()) failures += " not every child got ready";
  if (!failures.empty()) return ::testing::AssertionFailure() << failures;
  return ::testing::AssertionSuccess();
}

}  // namespace zt::testing
