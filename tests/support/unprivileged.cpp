/*
 * Runs a test body without root's rights, in a forked child when the process is root. The child
 * reports through its exit status: 0 for success, 1 for test failures, 2 when it could not switch
 * user.
 */
#include "support/unprivileged.h"

#include <grp.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>

namespace zt::testing {

void RunUnprivileged(const std::function<void()>& body, const std::string& shared_directory) {
  if (::geteuid() != 0) {
    body();
    return;
  }
  if (!shared_directory.empty()) {
    ASSERT_EQ(::chmod(shared_directory.c_str(), 0777), 0) << shared_directory;
  }
  // Text still buffered at the fork would be printed by both processes.
  std::fflush(nullptr);
  pid_t child = ::fork();
  ASSERT_GE(child, 0) << "fork failed";
  if (child == 0) {
    constexpr uid_t kNobody = 65534;
    // The user is changed last, because after setuid the process may no longer change its groups.
    if (::setgroups(0, nullptr) != 0 || ::setgid(kNobody) != 0 || ::setuid(kNobody) != 0) {
      std::fprintf(stderr, "could not switch to the unprivileged user\n");
      std::fflush(nullptr);
      ::_exit(2);
    }
    body();
    std::fflush(nullptr);
    ::_exit(::testing::Test::HasFailure() ? 1 : 0);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status)) << "the unprivileged child did not exit";
  EXPECT_EQ(WEXITSTATUS(status), 0) << "the unprivileged child failed (its output is above)";
}

}  // namespace zt::testing
