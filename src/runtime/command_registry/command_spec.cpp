/*
 * Turns a constant spec into a record ready to show, translating its texts at the moment of the
 * call. For an old name both public functions first work out the replacement's result by recursion
 * and then rewrite the full name in it, so a chain of ReplacedBy must end at a spec that has none.
 */
#include "runtime/command_registry/command_spec.h"

#include "runtime/command_registry/command_registry.h"
#include "runtime/core_i18n/i18n.h"
#include "toolkit/text.h"

namespace zt::command_registry {
namespace {

std::string FullName(std::string_view ns, std::string_view name) {
  return ns.empty() ? std::string(name) : std::string(ns) + " " + std::string(name);
}

// The old name's text: the replacement's, translated, its full name rewritten.
std::string OldNameText(const CommandSpec& spec, const std::string& text) {
  // The caller has checked that ReplacedBy is set. With replacement "space list" and old name
  // "spaces", "zt space list" becomes "zt spaces".
  const CommandSpec& by = *spec.ReplacedBy;
  return toolkit::ReplaceAll(text, FullName(by.Namespace, by.Name),
                             FullName(spec.Namespace, spec.Name));
}

}  // namespace

std::string Description(const CommandSpec& spec) {
  if (spec.ReplacedBy) return OldNameText(spec, Description(*spec.ReplacedBy));
  return i18n::T(spec.Description);
}

CommandMetadata Metadata(const CommandSpec& spec) {
  if (spec.ReplacedBy) {
    CommandMetadata metadata = Metadata(*spec.ReplacedBy);
    metadata.Name = spec.Name;
    metadata.Alias = spec.Alias;
    metadata.Namespace = spec.Namespace;
    // Description and usage are rewritten, but the flags stay exactly as the replacement's record
    // has them.
    metadata.Description = OldNameText(spec, metadata.Description);
    metadata.Usage = OldNameText(spec, metadata.Usage);
    metadata.Hidden = true;
    // The recursive call left this pointing to the replacement's spec. The record keeps only the
    // address, so the spec must outlive it.
    metadata.Spec = &spec;
    return metadata;
  }
  CommandMetadata metadata;
  metadata.Name = spec.Name;
  metadata.Alias = spec.Alias;
  metadata.Description = i18n::T(spec.Description);
  // The function's result is taken as finished text and is not translated again.
  if (spec.MakeUsage) {
    metadata.Usage = spec.MakeUsage();
  } else {
    // Fixed is tested bit by bit, so the usage and the flag usages can be exempted from
    // translation independently.
    metadata.Usage = (spec.Fixed & kFixedUsage) ? std::string(spec.Usage) : i18n::T(spec.Usage);
  }
  metadata.Flags.reserve(spec.Flags.size());
  for (const FlagSpec& flag : spec.Flags) {
    cmdline::Flag made;
    made.kind = flag.Kind;
    made.name = flag.Name;
    made.usage = (spec.Fixed & kFixedFlagUsages) ? std::string(flag.Usage) : i18n::T(flag.Usage);
    made.value = flag.Value;
    made.hidden = flag.Hidden;
    metadata.Flags.push_back(std::move(made));
  }
  metadata.Hidden = spec.Hidden;
  metadata.Namespace = spec.Namespace;
  metadata.Spec = &spec;
  return metadata;
}

}  // namespace zt::command_registry
