/*
 * Decides whether a flag counts as given by finding its declaration first, because the flag's kind
 * settles how it is read.
 */
#include "infra_plugin/commands/kit/flags.h"

#include "cmdline/flag.h"

namespace zt::infra_plugin::commands::kit {

bool Given(const cmdline::Context& context, std::string_view name) {
  for (const auto& flag : context.Flags()) {
    if (!flag.HasName(name)) continue;
    return flag.kind == cmdline::FlagKind::kBool ? context.Bool(name) : context.IsSet(name);
  }
  return false;
}

}  // namespace zt::infra_plugin::commands::kit
