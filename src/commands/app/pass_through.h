// Commands that only check their arguments and target, then hand their words to the Cloud
// Foundry tool under the tool's own command name. Each namespace describes its commands as
// rows of data; one builder turns a row into a wrapper command.
#pragma once

#include <cstddef>
#include <initializer_list>
#include <memory>
#include <string_view>
#include <utility>

#include "cmdline/flag.h"
#include "commands/command.h"
#include "commands/command_row.h"

namespace zt::commands {
class SharedServices;
}

namespace zt::commands::app {

// The one condition a pass-through command needs; each implies the ones before it.
enum class Need { kLoggedIn, kOrgTargeted, kSpaceTargeted };

// How the positional arguments are checked.
enum class ArgCheck { kExactly, kOneOrTwo, kPush };

struct PassThroughFlag {
  const char* name;
  cmdline::FlagKind kind;  // kString, kInt or kBool
  const char* help;        // translated when the metadata is built
};

struct PassThroughRow {
  int position;  // in the core command table
  const char* name;
  const char* cf_command;
  ArgCheck check;
  std::size_t args;  // for kExactly
  Need need;
  const char* description;
  const char* usage;
  bool fixed_usage;  // used as written, not translated
  std::initializer_list<PassThroughFlag> flags;
};

// A wrapper command for the row in the given namespace; a new object on every call.
std::unique_ptr<Command> NewPassThroughCommand(std::string_view ns, const PassThroughRow& row,
                                               SharedServices& services);

// The app pass-through command of that name (a new object each time), or none.
std::unique_ptr<Command> NewPassThrough(std::string_view name, SharedServices& services);

}  // namespace zt::commands::app

namespace zt::commands::app {

// One table row per data row: row I of `table` becomes a command of namespace `ns`.
template <const char* ns, auto table, std::size_t I>
std::unique_ptr<Command> MakePassThroughRow(SharedServices& services) {
  return NewPassThroughCommand(ns, table()[I], services);
}

// The core-table rows of every data row of `table`.
template <const char* ns, auto table, std::size_t... I>
CommandRows PassThroughCommandRows(std::index_sequence<I...>) {
  return {CommandRow{table()[I].position, &MakePassThroughRow<ns, table, I>}...};
}

}  // namespace zt::commands::app
