#include "commands/app/pass_through_table.h"
#include "commands/command_row.h"

namespace zt::commands::app {
namespace {

constexpr char kNamespace[] = "app";

}  // namespace

// This area's rows of the core command table: {position, factory}, see docs/ARCHITECTURE.md.
CommandRows Rows() {
  return PassThroughCommandRows<kNamespace, &PassThroughRows>(
      std::make_index_sequence<kPassThroughCount>());
}

}  // namespace zt::commands::app
