/*
 * Streams a kind's name; a default-constructed kind prints as "generic".
 */
#include "toolkit/error.h"

#include <ostream>

namespace zt {

void PrintTo(const ErrorKind& kind, std::ostream* out) { *out << kind.name(); }

}  // namespace zt
