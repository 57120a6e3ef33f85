#include "commands/app/domain_cert.h"
#include "commands/app/pass_through_table.h"
#include "commands/app/route_map.h"
#include "commands/command_row.h"

namespace zt::commands::app {
namespace {

constexpr char kNamespace[] = "app";

}  // namespace

// This area's rows of the core command table: {position, factory}, see docs/ARCHITECTURE.md.
CommandRows Rows() {
  CommandRows rows = PassThroughCommandRows<kNamespace, &PassThroughRows>(
      std::make_index_sequence<kPassThroughCount>());
  rows.push_back({83, NewCertCommand});
  rows.push_back({84, NewCertAddCommand});
  rows.push_back({85, NewCertRemoveCommand});
  rows.push_back({88, NewRouteMapCommand});
  rows.push_back({89, NewRouteUnmapCommand});
  return rows;
}

}  // namespace zt::commands::app
