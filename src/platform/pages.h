// Pages made present before a large buffer is filled: a page first touched costs far more
// than the bytes written to it, and a run of them made present at once costs less.
#pragma once

#include <cstddef>

namespace zt::platform {

// Makes the pages wholly inside [start, start + size) present and writable, keeping what
// they hold; does nothing where the system has no such call.
void PrefaultPages(void* start, std::size_t size);

}  // namespace zt::platform
