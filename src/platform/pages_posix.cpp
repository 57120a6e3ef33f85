#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>

#include "platform/pages.h"

namespace zt::platform {

void PrefaultPages(void* start, std::size_t size) {
#ifdef MADV_POPULATE_WRITE
  static const auto page = static_cast<std::uintptr_t>(::sysconf(_SC_PAGESIZE));
  const auto begin = (reinterpret_cast<std::uintptr_t>(start) + page - 1) & ~(page - 1);
  const auto end = (reinterpret_cast<std::uintptr_t>(start) + size) & ~(page - 1);
  // An older kernel refuses the advice; the pages then come as they are written.
  if (end > begin) ::madvise(reinterpret_cast<void*>(begin), end - begin, MADV_POPULATE_WRITE);
#else
  (void)start;
  (void)size;
#endif
}

}  // namespace zt::platform
