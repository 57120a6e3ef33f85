// The failure report of a target built for libFuzzer: the condition on standard error, then
// abort(), which libFuzzer turns into a saved crash input.
#include <cstdio>
#include <cstdlib>

#include "fuzz_target.h"

namespace zt::fuzz {

void ReportFailure(const char* file, int line, const char* condition, std::string_view detail) {
  std::fprintf(stderr, "%s:%d: property failed: %s\n", file, line, condition);
  if (!detail.empty()) {
    std::fprintf(stderr, "  %.*s\n", static_cast<int>(detail.size()), detail.data());
  }
  std::abort();
}

int RegisterTarget(const char*, TargetFunction) { return 0; }

}  // namespace zt::fuzz
