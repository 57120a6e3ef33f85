#include "commands/command_row.h"
#include "commands/security/certs.h"

namespace zt::commands::security {

// This area's rows of the core command table: {position, factory}, see docs/ARCHITECTURE.md.
CommandRows Rows() { return {&kCert, &kCertAdd, &kCertRemove}; }

}  // namespace zt::commands::security
