#include "commands/command_row.h"
#include "commands/service/pass_through_table.h"

namespace zt::commands::service {
namespace {

constexpr char kNamespace[] = "service";

}  // namespace

// This area's rows of the core command table: {position, factory}, see docs/ARCHITECTURE.md.
CommandRows Rows() {
  return app::PassThroughCommandRows<kNamespace, &PassThroughRows>(
      std::make_index_sequence<kPassThroughCount>());
}

}  // namespace zt::commands::service
