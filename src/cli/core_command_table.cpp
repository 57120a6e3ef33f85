/*
 * Builds the core command table: namespace records from two constant lists, and command
 * definitions from commands::CoreRows(). NewFactory makes the shared services, gives "cf" its
 * default action and moves namespaces and services into one commandFactory, which owns both from
 * then on. A run goes first through Definition, which finds a row by its full name, and then
 * through Run, which makes that row's command on the shared services and runs it. The default
 * action of "cf" holds a plain pointer to the same services, so it may be called only while the
 * factory lives.
 */
#include "cli/core_command_table.h"

#include <utility>

#include "commands/cf/default_run.h"
#include "commands/command_rows.h"
#include "commands/shared_services.h"
#include "runtime/cf_executor/cf_executor.h"
#include "runtime/i18n/i18n.h"
#include "sdk/configuration/core_config/repository.h"
#include "toolkit/product.h"

namespace zt::cli {
namespace {

using commands::CommandDefinition;
using commands::SharedServices;
using runtime::command_registry::Namespace;

// The description is a message id, translated when a listing shows it.
Namespace CoreNamespace(std::string path, std::string_view description_id) {
  Namespace ns;
  ns.Path = std::move(path);
  // Both lists hold string literals, which last for the whole run, so the id stays valid even
  // where it is kept as a view.
  ns.DescriptionId = description_id;
  return ns;
}

// Paths and untranslated descriptions of the core namespaces, in registration order.
constexpr std::pair<const char*, const char*> kCoreNamespaces[] = {
    {"account", "Manage accounts, users, orgs and spaces"},
    {"catalog", "Manage catalog"},
    {"resource", "Manage resource groups and resources"},
    {"iam", "Manage identities and access to resources"},
    {"app",
     "Manage Cloud Foundry applications and application related domains, routes and "
     "certificates"},
    {"service", "Manage Cloud Foundry services"},
    {"billing", "Retrieve usage and billing information"},
    {"plugin", "Manage plug-ins and plug-in repositories"},
    {"cf", "Run Cloud Foundry CLI with {{.CLIProductShortName}} context"},
    {"network", "Manage network settings"},
    {"security", "Manage security settings"},
};

// Paths and untranslated descriptions of the reserved namespaces; the order is the
// registration order ("qd" first, as every other one is its child).
constexpr std::pair<const char*, const char*> kReservedNamespaces[] = {
    {"qd", "Infrastructure QD Services"},
    {"qd address", "Infrastructure QD IP address service"},
    {"qd dhcpaas", "Infrastructure QD DHCP as Service"},
    {"qd edgerouter", "Infrastructure QD edge router"},
    {"qd event", "Infrastructure QD event"},
    {"qd externalnetwork", "Infrastructure QD external network"},
    {"qd file", "Infrastructure QD file storage"},
    {"qd firewall", "Infrastructure QD firewall"},
    {"qd flavor", "Infrastructure QD flavor"},
    {"qd image", "Infrastructure QD image"},
    {"qd instance", "Infrastructure QD virtual server instance"},
    {"qd instancegroup", "Infrastructure QD instance group"},
    {"qd gateway", "Infrastructure QD gateway"},
    {"qd key", "Infrastructure QD SSH key"},
    {"qd limits", "Infrastructure QD limits"},
    {"qd loadbalancer", "Infrastructure QD load balancer"},
    {"qd log", "Infrastructure QD log"},
    {"qd metric", "Infrastructure QD metric"},
    {"qd mode", "Infrastructure QD mode"},
    {"qd network", "Infrastructure QD network"},
    {"qd networkacl", "Infrastructure QD network ACL"},
    {"qd node", "Infrastructure QD compute node"},
    {"qd queue", "Infrastructure QD queue"},
    {"qd region", "Infrastructure QD region"},
    {"qd router", "Infrastructure QD router"},
    {"qd security", "Infrastructure QD security"},
    {"qd server", "Infrastructure QD virtual server"},
    {"qd securityinternal", "Infrastructure QD internal security"},
    {"qd schema", "Infrastructure QD schema"},
    {"qd subnet", "Infrastructure QD subnet"},
    {"qd volume", "Infrastructure QD block storage"},
    {"qd vpc", "Infrastructure QD virtual private cloud"},
    {"qd vpn", "Infrastructure QD virtual private network"},
    {"qd zone", "Infrastructure QD availability zone"},
};

// Definition lookups compare names only; the one command a run names is made when it runs.
class commandFactory final : public CommandFactory {
 public:
  commandFactory(std::vector<Namespace> namespaces, std::unique_ptr<SharedServices> services)
      : namespaces_(std::move(namespaces)),
        services_(std::move(services)),
        definitions_(commands::CoreRows()) {}

  SharedServices& services() { return *services_; }

  // Scans the rows in table order and returns the first match, or null when there is none. The
  // namespace must match exactly, so an alias is accepted only for the last word: "a b c" looks
  // for a row in namespace "a b" whose name or alias is "c".
  const CommandDefinition* Definition(std::string_view full_name) override {
    auto [ns, word] = SplitAtLastBlank(full_name);
    for (const CommandDefinition* definition : definitions_) {
      const runtime::command_registry::CommandDefinition& metadata = definition->Metadata;
      if (metadata.Namespace != ns) continue;
      // A row without an alias holds an empty one. Without the emptiness test, a full name that
      // ends in a blank, such as "iam ", would give an empty word and match the first such row of
      // the namespace.
      if (metadata.Name == word || (!metadata.Alias.empty() && metadata.Alias == word)) {
        return definition;
      }
    }
    return nullptr;
  }

  // The command object lives for this call only, while the services it is made on are shared by
  // every command this factory runs.
  Status Run(const CommandDefinition& definition, cmdline::Context& context) override {
    std::unique_ptr<commands::Command> command = definition.Make(*services_, definition);
    return commands::RunCommand(definition, *command, context, services_->Config());
  }

  // The registry's records keep pointers to the Metadata of these rows, so the rows must stay in
  // place for as long as those records are used.
  const std::vector<const CommandDefinition*>& Definitions() override { return definitions_; }

  // The loader copies each record before it wraps the default action, so this list keeps the
  // unwrapped ones.
  const std::vector<Namespace>& Namespaces() override { return namespaces_; }

 private:
  // {namespace, word}: a root command's full name has no blank.
  static std::pair<std::string_view, std::string_view> SplitAtLastBlank(std::string_view text) {
    // A namespace path can itself contain blanks, so only the last one separates the command: "qd
    // vpc x" gives {"qd vpc", "x"}. Both parts are views into the caller's text and are valid no
    // longer than it is.
    std::size_t blank = text.rfind(' ');
    if (blank == std::string_view::npos) return {{}, text};
    return {text.substr(0, blank), text.substr(blank + 1)};
  }

  std::vector<Namespace> namespaces_;
  // Held by pointer so that the services keep their address when ownership moves here; the default
  // action of "cf" has already captured that address.
  std::unique_ptr<SharedServices> services_;
  std::vector<const CommandDefinition*> definitions_;
};

}  // namespace

std::vector<Namespace> CoreNamespaces() {
  std::vector<Namespace> namespaces;
  namespaces.reserve(std::size(kCoreNamespaces));
  for (const auto& [path, description] : kCoreNamespaces) {
    // The path is a plain character pointer; wrapping it in a view compares the text, where a bare
    // comparison would compare addresses.
    if (std::string_view(path) != "cf") {
      namespaces.push_back(CoreNamespace(path, description));
      continue;
    }
    // Its text takes the product name, so it is made now.
    Namespace cf;
    cf.Path = path;
    // The text is fixed in the language in force at this call, so translation has to be set up
    // beforehand. DescriptionId stays unset here, unlike in the other records.
    cf.Description = runtime::i18n::T(
        description, {{"CLIProductShortName", std::string(toolkit::kProductName)}});
    namespaces.push_back(std::move(cf));
  }
  return namespaces;
}

// Keeps the order of the list, which matters because the registry refuses a namespace whose parent
// is missing and the loader ignores that refusal: with "qd vpc" ahead of "qd", the child would
// silently be left out.
std::vector<Namespace> ReservedNamespaces() {
  std::vector<Namespace> namespaces;
  namespaces.reserve(std::size(kReservedNamespaces));
  for (const auto& [path, description] : kReservedNamespaces) {
    namespaces.push_back(CoreNamespace(path, description));
  }
  return namespaces;
}

std::unique_ptr<CommandFactory> NewFactory(sdk::terminal::UI& ui,
                                           sdk::configuration::core_config::ReadWriter& config,
                                           plugins::installed::PluginsConfig& plugins_config,
                                           plugins::repository::PluginRepository& plugin_repository,
                                           runtime::command_registry::CommandRegistry& registry) {
  // Made before the namespaces are finished, because the default action below needs the address of
  // the services.
  auto services = std::make_unique<SharedServices>(
      ui, config, SharedServices::PluginStores{plugins_config, plugin_repository, registry});
  std::vector<Namespace> namespaces = CoreNamespaces();
  for (auto& ns : namespaces) {
    // The pointer captured below stays good after the unique_ptr is moved into the factory, since
    // the move hands over the same object. Copies of the function kept in the registry share it.
    if (ns.Path != "cf") continue;
    // Words that name none of the cf commands go to the Cloud Foundry tool as typed.
    ns.DefaultRun = [shared = services.get()](const std::vector<std::string>& args) {
      return commands::cf::RunDefault(*shared, args);
    };
  }
  // Core namespaces stay in front, so they are registered first and would win if a path were in
  // both lists.
  for (auto& ns : ReservedNamespaces()) namespaces.push_back(std::move(ns));
  // The rows in table order, from the one list of commands/command_rows.cpp.
  return std::make_unique<commandFactory>(std::move(namespaces), std::move(services));
}

}  // namespace zt::cli
