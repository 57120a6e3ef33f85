// The tree of namespaces and command descriptions on which the shell dispatches.
// It holds no command objects and runs nothing.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cmdline/flag.h"
#include "toolkit/error.h"

namespace zt::runtime::command_registry {

// The owner of a namespace or command; empty name for the core.
struct Plugin {
  std::string Name;
  bool IsExternal = false;
};

struct CommandDefinition;

struct CommandMetadata {
  std::string Name;
  std::string Alias;
  std::string Description;
  std::string Usage;  // may hold ${COMMAND_NAME}
  std::vector<cmdline::Flag> Flags;
  bool Hidden = false;
  std::string Namespace;  // empty for a root command
  runtime::command_registry::Plugin Plugin;
  // A core command's constant description. The registry's own record of a core command
  // holds only the names, the namespace and the hidden mark besides it; texts and flags are
  // read from the definition when they are shown (Metadata(*Definition)).
  const CommandDefinition* Definition = nullptr;
  // A built-in plug-in command's texts and flags, which every start leaves out: fills
  // Description, Usage and Flags of the record when they are shown, or only the description
  // when that is all a listing shows (`description_only`). Empty for a record that holds its
  // texts (WithTexts makes that record).
  std::function<void(CommandMetadata&, bool description_only)> MakeTexts;

  // The name, then the alias when it is not empty.
  std::vector<std::string> Names() const;
  // Names prefixed by the namespace path and a blank (unprefixed at the root).
  std::vector<std::string> FullNames() const;
  bool IsCoreCommand() const { return Plugin.Name.empty(); }
};

using DefaultRunFunc = std::function<Status(const std::vector<std::string>& args)>;

struct Namespace {
  std::string Path;  // words from the root joined by single blanks; empty for the root
  std::string Description;
  // A core message id translated when the description is shown (ShownDescription); with it
  // Description stays empty, so a start translates no namespace's text.
  std::string_view DescriptionId = {};
  DefaultRunFunc DefaultRun;  // empty when the namespace has no default action
  runtime::command_registry::Plugin Plugin;
  std::vector<std::shared_ptr<Namespace>> SubNamespaces;
  // The commands registered so far; AllCommands() adds those still pending first.
  std::vector<CommandMetadata> Commands;
  // Registrations put off until something looks at this namespace's commands (a core
  // namespace's rows, a built-in plug-in's, which a run that does not enter the namespace never
  // needs). Each runs once, in the order they were added, before any look-up, listing or
  // registration in the namespace.
  struct PendingCommands {
    std::function<void()> Register;
    // Whether Register would add a command that is not hidden, or a default action, as things
    // stand; answered without registering, so a listing can tell whether the namespace shows.
    std::function<bool()> Shows;
  };
  mutable std::vector<PendingCommands> Pending;

  // Description, or DescriptionId translated now.
  std::string ShownDescription() const;
  std::string Name() const;
  std::string ParentPath() const;
  bool IsSharedNamespace() const { return Plugin.Name.empty(); }
  // Every command, the pending ones registered first.
  const std::vector<CommandMetadata>& AllCommands() const;
  // Some pending registration would add a command that shows (PendingCommands::Shows). As
  // each one that would add nothing leaves the namespace as it is, asking them in order gives
  // the answer a registration of them all would.
  bool PendingShows() const;
  // A registered command or a child namespace bears the word; the pending ones are not asked.
  bool TakenNow(std::string_view word) const;
  // First command, in registration order, whose name or alias equals the word.
  std::optional<CommandMetadata> Command(std::string_view word) const;
  // The same record in place; null for none.
  const CommandMetadata* Find(std::string_view word) const;
  // Direct child whose path is this path, a blank and the word (trimmed).
  std::shared_ptr<Namespace> SubNamespace(std::string_view word) const;
};

class CommandRegistry {
 public:
  virtual ~CommandRegistry() = default;
  // A copy of the command that the full name (name or alias) names.
  virtual std::optional<CommandMetadata> Command(std::string_view full_name) const = 0;
  // The registered record itself (changes through it take effect); the root for "".
  virtual std::shared_ptr<runtime::command_registry::Namespace> Namespace(
      std::string_view path) const = 0;
  virtual Status RegisterCommand(CommandMetadata command) = 0;
  // The core table's commands, before any plug-in's, each into its namespace (a command
  // whose namespace is missing is left out). Unlike RegisterCommand it checks no name: the
  // table is fixed when zt is built and its test refuses a clash, so a start does not
  // compare every core name with every other.
  virtual void RegisterCoreCommands(std::vector<CommandMetadata> commands) = 0;
  virtual Status RegisterNamespace(runtime::command_registry::Namespace ns) = 0;
  virtual std::shared_ptr<runtime::command_registry::Namespace> Root() const = 0;
};

std::unique_ptr<CommandRegistry> NewCommandRegistry();

// The record with its texts: a copy filled by MakeTexts, or the record as it is.
CommandMetadata WithTexts(const CommandMetadata& command);
// The record's description, made by MakeTexts when the record has none of its texts.
std::string DescriptionOf(const CommandMetadata& command);

// Splits at the last blank: {parent path, last word}; no blank gives {"", text}.
std::pair<std::string, std::string> SplitPath(std::string_view text);

}  // namespace zt::runtime::command_registry
