#include "infra_plugin/metadata/rows.h"

#include "infra_plugin/i18n/i18n.h"

namespace zt::infra_plugin::metadata {
namespace {

cmdline::Flag MakeFlag(const FlagRow& row) {
  std::string names(row.names);
  std::string help = row.translated ? i18n::T(row.help) : std::string(row.help);
  switch (row.kind) {
    case FlagKind::kString: return cmdline::StringFlag(names, help);
    case FlagKind::kBool: return cmdline::BoolFlag(names, help);
    case FlagKind::kInt: return cmdline::IntFlag(names, help);
    case FlagKind::kInt64: return cmdline::Int64Flag(names, help);
    case FlagKind::kFloat: return cmdline::FloatFlag(names, help);
    case FlagKind::kStringList: return cmdline::StringListFlag(names, help);
    case FlagKind::kIntList: return cmdline::IntListFlag(names, help);
  }
  return cmdline::StringFlag(names, help);
}

}  // namespace

cmdline::Command BuildRow(std::string_view category, const CommandRow& row) {
  cmdline::Command command;
  command.name = std::string(row.name);
  command.category = std::string(category);
  command.description = i18n::T(row.description);
  command.usage = i18n::T(row.usage);
  command.flags.reserve(row.flags.size());
  for (const FlagRow& flag : row.flags) command.flags.push_back(MakeFlag(flag));
  return command;
}

std::vector<cmdline::Command> BuildRows(std::string_view category,
                                        std::span<const CommandRow> rows) {
  std::vector<cmdline::Command> commands;
  commands.reserve(rows.size());
  for (const CommandRow& row : rows) commands.push_back(BuildRow(category, row));
  return commands;
}

}  // namespace zt::infra_plugin::metadata
