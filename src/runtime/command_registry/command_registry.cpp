/*
 * Keeps the command tree as shared namespace nodes reached in two ways: from the root through
 * SubNamespaces, and through a flat map from full path to node. A full name is cut at its last
 * blank; the front part finds the namespace and the last word is compared with the names and
 * aliases in it. Put-off registrations run the first time a look-up or a checked registration asks
 * for the commands, so even const calls can grow a namespace. A parent has to be registered before
 * its children.
 */
#include "runtime/command_registry/command_registry.h"

#include <algorithm>
#include <unordered_map>

#include "runtime/i18n/i18n.h"
#include "toolkit/text.h"

namespace zt::runtime::command_registry {

namespace {

// {parent path, last word} as views of the text.
std::pair<std::string_view, std::string_view> SplitView(std::string_view text) {
  // The results point into the text, so it must outlive them. "plugin repo add" gives {"plugin
  // repo", "add"}.
  std::size_t pos = text.rfind(' ');
  if (pos == std::string_view::npos) return {{}, text};
  return {text.substr(0, pos), text.substr(pos + 1)};
}

}  // namespace

std::pair<std::string, std::string> SplitPath(std::string_view text) {
  std::size_t pos = text.rfind(' ');
  if (pos == std::string_view::npos) return {"", std::string(text)};
  return {std::string(text.substr(0, pos)), std::string(text.substr(pos + 1))};
}

std::vector<std::string> CommandMetadata::Names() const {
  std::vector<std::string> names{Name};
  if (!Alias.empty()) names.push_back(Alias);
  return names;
}

std::vector<std::string> CommandMetadata::FullNames() const {
  std::vector<std::string> names = Names();
  // The alias takes the prefix too: namespace "plugin" with name "install" and alias "i" gives
  // "plugin install" and "plugin i".
  if (!Namespace.empty()) {
    for (auto& name : names) name = Namespace + " " + name;
  }
  return names;
}

CommandMetadata WithTexts(const CommandMetadata& command) {
  // Only the copy is filled, so the registered record stays without texts. Clearing MakeTexts
  // marks the copy as complete, and passing it in again changes nothing.
  CommandMetadata filled = command;
  if (filled.MakeTexts) {
    filled.MakeTexts(filled, false);
    filled.MakeTexts = nullptr;
  }
  return filled;
}

std::string DescriptionOf(const CommandMetadata& command) {
  if (!command.MakeTexts) return command.Description;
  // MakeTexts gets an empty record here, not a copy of the command, so it must make the
  // description without reading names or flags from its argument.
  CommandMetadata described;
  command.MakeTexts(described, true);
  // A member of a local variable is not moved on return by itself; without the move the text would
  // be copied.
  return std::move(described.Description);
}

const std::vector<CommandMetadata>& Namespace::AllCommands() const {
  // A loop, not a single pass, because a registration may itself put off another one for this
  // namespace.
  while (!Pending.empty()) {
    // Taken out first: a registration looks the namespace up again.
    std::vector<PendingCommands> pending = std::move(Pending);
    // Pending must be empty before the first Register runs: RegisterCommand comes back into
    // AllCommands and would otherwise start the same registrations again without end.
    Pending.clear();
    for (const auto& load : pending) load.Register();
  }
  return Commands;
}

bool Namespace::PendingShows() const {
  return std::any_of(Pending.begin(), Pending.end(),
                     [](const PendingCommands& pending) { return pending.Shows(); });
}

bool Namespace::TakenNow(std::string_view word) const {
  for (const auto& command : Commands) {
    // The test for an empty alias keeps an empty word from matching every command that has no
    // alias.
    if (command.Name == word || (!command.Alias.empty() && command.Alias == word)) return true;
  }
  // Compares in place: every registration asks this.
  const std::size_t length = Path.empty() ? word.size() : Path.size() + 1 + word.size();
  // With Path "plugin" and word "repo" the length is 6 + 1 + 4 = 11; the child "plugin repo" has
  // that size, ends with the word and has its blank at index 11 - 4 - 1 = 6. At the root the
  // child's path is the word alone.
  for (const auto& child : SubNamespaces) {
    std::string_view path = child->Path;
    if (path.size() == length && path.ends_with(word) &&
        (Path.empty() || path[length - word.size() - 1] == ' ')) {
      return true;
    }
  }
  return false;
}

std::string Namespace::ShownDescription() const {
  return DescriptionId.empty() ? Description : runtime::i18n::T(DescriptionId);
}

std::string Namespace::Name() const { return SplitPath(Path).second; }

std::string Namespace::ParentPath() const { return SplitPath(Path).first; }

// The pointer leads into Commands, so a later registration in this namespace can move the records
// and leave it dangling. Command() gives a copy for callers that keep the result.
const CommandMetadata* Namespace::Find(std::string_view word) const {
  for (const auto& command : AllCommands()) {
    if (command.Name == word || (!command.Alias.empty() && command.Alias == word)) {
      return &command;
    }
  }
  return nullptr;
}

std::optional<CommandMetadata> Namespace::Command(std::string_view word) const {
  if (const CommandMetadata* found = Find(word)) return *found;
  return std::nullopt;
}

std::shared_ptr<Namespace> Namespace::SubNamespace(std::string_view word) const {
  // At the root the joined text starts with a blank, which Trim removes: " plugin" becomes
  // "plugin". Pending registrations are not run for this look-up.
  std::string wanted(toolkit::Trim(Path + " " + std::string(word), " "));
  for (const auto& child : SubNamespaces) {
    if (child->Path == wanted) return child;
  }
  return nullptr;
}

namespace {

// The root is not in the map, so the empty path is answered separately. The method Namespace hides
// the type of that name inside the class, hence the type's full qualification.
class commandRegistry final : public CommandRegistry {
 public:
  commandRegistry() : root_(std::make_shared<runtime::command_registry::Namespace>()) {}

  std::optional<CommandMetadata> Command(std::string_view full_name) const override {
    auto [path, word] = SplitView(full_name);
    auto ns = Namespace(path);
    if (!ns) return std::nullopt;
    return ns->Command(word);
  }

  std::shared_ptr<runtime::command_registry::Namespace> Namespace(
      std::string_view path) const override {
    if (path.empty()) return root_;
    auto it = namespaces_.find(path);
    return it == namespaces_.end() ? nullptr : it->second;
  }

  Status RegisterNamespace(runtime::command_registry::Namespace ns) override {
    // The empty path belongs to the root, which exists from construction.
    if (ns.Path.empty() || namespaces_.contains(ns.Path)) {
      return Fail("'" + ns.Path + "' already exists");
    }
    // Both views point into ns.Path, so they are used up before ns is moved from.
    auto [parent_path, word] = SplitView(ns.Path);
    auto parent = Namespace(parent_path);
    if (!parent) return Fail("Parent namespace '" + std::string(parent_path) + "' was not defined");
    // Only commands need checking here, as the map has already ruled out a namespace with this
    // path. Find also runs the parent's pending registrations, so a clash with one of those is
    // seen.
    if (parent->Find(word) != nullptr) return Fail("'" + ns.Path + "' already exists");
    auto made = std::make_shared<runtime::command_registry::Namespace>(std::move(ns));
    // The key has to view the path inside the shared object, which the map's own value keeps
    // alive; a view of the parameter's path would dangle after the return.
    namespaces_.emplace(made->Path, made);
    parent->SubNamespaces.push_back(std::move(made));
    return {};
  }

  Status RegisterCommand(CommandMetadata command) override {
    auto ns = Namespace(command.Namespace);
    // Without its namespace no full name of the command can be taken yet.
    if (ns) {
      // An empty name is the namespace's own full name, which is taken.
      if (command.Name.empty() || Taken(*ns, command.Name)) {
        return Fail("'" + FullName(command.Namespace, command.Name) + "' already exists");
      }
      if (!command.Alias.empty() && Taken(*ns, command.Alias)) {
        return Fail("'" + FullName(command.Namespace, command.Alias) + "' already exists");
      }
    }
    if (!ns) return Fail("Namespace '" + command.Namespace + "' was not defined");
    ns->Commands.push_back(std::move(command));
    return {};
  }

  void RegisterCoreCommands(std::vector<CommandMetadata> commands) override {
    std::shared_ptr<runtime::command_registry::Namespace> ns;
    for (CommandMetadata& command : commands) {
      // The last namespace is kept, so neighbouring commands of one namespace cost one look-up; a
      // table in another order still works. The records are appended without running pending
      // registrations and therefore stand ahead of what those add.
      if (!ns || ns->Path != command.Namespace) ns = Namespace(command.Namespace);
      if (ns) ns->Commands.push_back(std::move(command));
    }
  }

  std::shared_ptr<runtime::command_registry::Namespace> Root() const override { return root_; }

 private:
  // A child namespace or a command of the namespace, pending ones registered first, bears
  // the word.
  static bool Taken(const runtime::command_registry::Namespace& ns, std::string_view word) {
    (void)ns.AllCommands();
    return ns.TakenNow(word);
  }

  // An empty word gives the namespace itself, so a command without a name under "plugin" is
  // reported as "'plugin' already exists".
  static std::string FullName(const std::string& ns, const std::string& word) {
    if (ns.empty()) return word;
    return word.empty() ? ns : ns + " " + word;
  }

  std::shared_ptr<runtime::command_registry::Namespace> root_;
  // Keyed by a view of each namespace's own path, which never changes once registered: a
  // registration copies no key and a look-up compares one.
  std::unordered_map<std::string_view, std::shared_ptr<runtime::command_registry::Namespace>>
      namespaces_;
};

}  // namespace

std::unique_ptr<CommandRegistry> NewCommandRegistry() {
  return std::make_unique<commandRegistry>();
}

}  // namespace zt::runtime::command_registry
