/*
 * Copies a static definition into a record that owns its strings: BuildRow fills in the command,
 * then calls MakeFlag for each flag in table order.
 */
#include "infra_plugin/metadata/rows.h"

#include "infra_plugin/i18n/i18n.h"

namespace zt::infra_plugin::metadata {
namespace {

cmdline::Flag MakeFlag(const commands::kit::FlagDefinition& row) {
  cmdline::Flag flag;
  flag.kind = row.Kind;
  flag.name = std::string(row.Name);
  // A MakeUsage function wins over the fixed text. Its result is stored as returned and Translated
  // is not consulted, so any translation has to happen inside it.
  if (row.MakeUsage != nullptr) {
    flag.usage = row.MakeUsage();
  } else {
    flag.usage = row.Translated ? i18n::T(row.Usage) : std::string(row.Usage);
  }
  return flag;
}

}  // namespace

cmdline::Command BuildRow(std::string_view category, const commands::kit::CommandDefinition& row) {
  cmdline::Command command;
  command.name = std::string(row.Name);
  command.category = std::string(category);
  command.description = i18n::T(row.Description);
  command.usage = i18n::T(row.Usage);
  command.flags.reserve(row.Flags.size());
  for (const commands::kit::FlagDefinition& flag : row.Flags)
    command.flags.push_back(MakeFlag(flag));
  return command;
}

}  // namespace zt::infra_plugin::metadata
