/*
 * Turns command definitions into translated metadata. A plain definition is translated field by
 * field, while one with ReplacedBy takes its texts and flags from its replacement, with the
 * replacement's full name rewritten to its own. The metadata points back at its definition, which
 * must therefore outlive it.
 */
#include "runtime/command_registry/command_definition.h"

#include "runtime/command_registry/command_registry.h"
#include "runtime/i18n/i18n.h"
#include "toolkit/text.h"

namespace zt::runtime::command_registry {
namespace {

// An empty namespace adds no leading space, so the name alone is the full name.
std::string FullName(std::string_view ns, std::string_view name) {
  return ns.empty() ? std::string(name) : std::string(ns) + " " + std::string(name);
}

// The old name's text: the replacement's, translated, its full name rewritten.
std::string OldNameText(const CommandDefinition& definition, const std::string& text) {
  // Dereferenced without a test: callers must have checked ReplacedBy first.
  const CommandDefinition& by = *definition.ReplacedBy;
  return toolkit::ReplaceAll(text, FullName(by.Namespace, by.Name),
                             FullName(definition.Namespace, definition.Name));
}

}  // namespace

std::string Description(const CommandDefinition& definition) {
  // Replacements may be chained, but must not form a circle, or the recursion would not end. With
  // a replaced by b and b by c, the inner call already gives b's name, which is then rewritten to
  // a's.
  if (definition.ReplacedBy) return OldNameText(definition, Description(*definition.ReplacedBy));
  return runtime::i18n::T(definition.Description);
}

CommandMetadata Metadata(const CommandDefinition& definition) {
  if (definition.ReplacedBy) {
    // Starts from the replacement's complete metadata, so whatever is not overwritten below, such
    // as the flags, is the replacement's.
    CommandMetadata metadata = Metadata(*definition.ReplacedBy);
    metadata.Name = definition.Name;
    metadata.Alias = definition.Alias;
    metadata.Namespace = definition.Namespace;
    metadata.Description = OldNameText(definition, metadata.Description);
    metadata.Usage = OldNameText(definition, metadata.Usage);
    metadata.Hidden = true;
    // Must be set again, since the copied pointer leads to the replacement's definition.
    metadata.Definition = &definition;
    return metadata;
  }
  CommandMetadata metadata;
  metadata.Name = definition.Name;
  metadata.Alias = definition.Alias;
  metadata.Description = runtime::i18n::T(definition.Description);
  // MakeUsage takes precedence over Usage, and its result is used without a further translation.
  if (definition.MakeUsage) {
    metadata.Usage = definition.MakeUsage();
  } else {
    metadata.Usage = (definition.Fixed & kFixedUsage) ? std::string(definition.Usage)
                                                      : runtime::i18n::T(definition.Usage);
  }
  metadata.Flags.reserve(definition.Flags.size());
  for (const FlagDefinition& flag : definition.Flags) {
    cmdline::Flag made;
    made.kind = flag.Kind;
    made.name = flag.Name;
    // One bit decides for all flags of the command: their usages are either all translated or all
    // taken literally.
    made.usage = (definition.Fixed & kFixedFlagUsages) ? std::string(flag.Usage)
                                                       : runtime::i18n::T(flag.Usage);
    made.value = flag.Value;
    made.hidden = flag.Hidden;
    metadata.Flags.push_back(std::move(made));
  }
  metadata.Hidden = definition.Hidden;
  metadata.Namespace = definition.Namespace;
  metadata.Definition = &definition;
  return metadata;
}

}  // namespace zt::runtime::command_registry
