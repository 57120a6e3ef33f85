#include <utility>

#include "commands/app/pass_through.h"
#include "commands/app/route_map.h"
#include "commands/command_row.h"
#include "commands/kit/deprecated_command.h"

namespace zt::commands::network {
namespace {

struct OldName {
  int position;
  const char* name;  // the same in network and app
};

// The old names of app pass-through commands; each runs a wrapper of its own.
constexpr OldName kOldNames[] = {
    {114, "routes"},        {115, "route-check"},           {118, "route-create"},
    {119, "route-delete"},  {120, "orphaned-routes-delete"}, {121, "domains"},
    {122, "domain-create"}, {123, "domain-delete"},         {124, "shared-domain-create"},
    {125, "shared-domain-delete"},
};

template <std::size_t I>
std::unique_ptr<Command> MakeOldName(SharedServices& services) {
  return std::make_unique<kit::DeprecatedCommand>("network", kOldNames[I].name, "",
                                                  app::NewPassThrough(kOldNames[I].name, services));
}

template <std::size_t... I>
CommandRows OldNameRows(std::index_sequence<I...>) {
  return {CommandRow{kOldNames[I].position, &MakeOldName<I>}...};
}

}  // namespace

// This area's rows of the core command table: {position, factory}, see docs/ARCHITECTURE.md.
// "network regions" (113) is the session area's.
CommandRows Rows() {
  CommandRows rows = OldNameRows(std::make_index_sequence<std::size(kOldNames)>());
  // Route mapping runs objects of its own, not those of the app rows.
  rows.push_back({116, [](SharedServices& services) -> std::unique_ptr<Command> {
                    return std::make_unique<kit::DeprecatedCommand>(
                        "network", "route-map", "", app::NewRouteMapCommand(services));
                  }});
  rows.push_back({117, [](SharedServices& services) -> std::unique_ptr<Command> {
                    return std::make_unique<kit::DeprecatedCommand>(
                        "network", "route-unmap", "", app::NewRouteUnmapCommand(services));
                  }});
  return rows;
}

}  // namespace zt::commands::network
