#include <sys/mman.h>

#include "platform/pages.h"

namespace zt::platform {

void* AllocatePages(std::size_t size) {
  int flags = MAP_PRIVATE | MAP_ANONYMOUS;
#ifdef MAP_POPULATE
  flags |= MAP_POPULATE;
#endif
  void* block = ::mmap(nullptr, size, PROT_READ | PROT_WRITE, flags, -1, 0);
  return block == MAP_FAILED ? nullptr : block;
}

void FreePages(void* block, std::size_t size) {
  if (block != nullptr) ::munmap(block, size);
}

}  // namespace zt::platform
