#include "commands/command_row.h"
#include "commands/service/pass_through_table.h"

namespace zt::commands::service {

// This area's rows of the core command table, see docs/ARCHITECTURE.md.
CommandRows Rows() {
  return {
      &kOfferings,
      &kList,
      &kShow,
      &kCreate,
      &kUpdate,
      &kDelete,
      &kRename,
      &kBind,
      &kUnbind,
      &kKeyCreate,
      &kKeyDelete,
      &kKeys,
      &kKeyShow,
      &kUserProvidedCreate,
      &kUserProvidedUpdate,
  };
}

}  // namespace zt::commands::service
