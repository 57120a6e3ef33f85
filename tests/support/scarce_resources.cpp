#ifndef _WIN32
#include "support/scarce_resources.h"

#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>

namespace zt::testing {

bool LeaveNoFreeDescriptor() {
  // Every number below the lowest free one is taken, so none is left under the limit.
  int lowest = ::dup(0);
  if (lowest < 0) return false;
  ::close(lowest);
  struct rlimit limit {};
  if (::getrlimit(RLIMIT_NOFILE, &limit) != 0) return false;
  limit.rlim_cur = static_cast<rlim_t>(lowest);
  return ::setrlimit(RLIMIT_NOFILE, &limit) == 0;
}

bool LeaveNoRoomForAThreadStack() {
  long pages = 0;
  if (std::FILE* statm = std::fopen("/proc/self/statm", "r")) {
    if (std::fscanf(statm, "%ld", &pages) != 1) pages = 0;
    std::fclose(statm);
  }
  if (pages == 0) return false;
  struct rlimit room {};
  room.rlim_cur = room.rlim_max =
      static_cast<rlim_t>(pages) * static_cast<rlim_t>(::sysconf(_SC_PAGESIZE)) + 512 * 1024;
  return ::setrlimit(RLIMIT_AS, &room) == 0;
}

}  // namespace zt::testing
#endif
