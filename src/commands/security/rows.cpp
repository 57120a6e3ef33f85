#include "commands/command_row.h"
#include "commands/security/certs.h"

namespace zt::commands::security {

// This area's rows of the core command table: {position, factory}, see docs/ARCHITECTURE.md.
CommandRows Rows() {
  return {{126, NewCertCommand}, {127, NewCertAddCommand}, {128, NewCertRemoveCommand}};
}

}  // namespace zt::commands::security
