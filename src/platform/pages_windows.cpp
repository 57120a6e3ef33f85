#include "platform/pages.h"

namespace zt::platform {

// Committed memory comes zeroed on first touch and Windows has no call that makes a range of
// it present ahead: the pages come as they are written.
void PrefaultPages(void*, std::size_t) {}

}  // namespace zt::platform
