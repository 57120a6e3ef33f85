// Blocks of memory taken from the system whole, their pages made present at once: a large
// buffer filled from its start then pays one call instead of a page fault every 4 KiB.
#pragma once

#include <cstddef>

namespace zt::platform {

// A block of `size` bytes (a multiple of the page size is best), or nullptr when the system
// has none to give; free it with FreePages and the same size.
void* AllocatePages(std::size_t size);
void FreePages(void* block, std::size_t size);

}  // namespace zt::platform
