#include "cli/core_command_table.h"

#include <utility>

#include "runtime/cf_executor/cf_executor.h"
#include "commands/cf/default_run.h"
#include "commands/command_row.h"
#include "commands/shared_services.h"
#include "runtime/core_i18n/i18n.h"
#include "toolkit/product.h"

namespace zt::cli {
namespace {

using command_registry::CommandMetadata;
using command_registry::Namespace;
using commands::SharedServices;

Namespace CoreNamespace(std::string path, std::string description) {
  Namespace ns;
  ns.Path = std::move(path);
  ns.Description = std::move(description);
  return ns;
}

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

class commandFactory final : public CommandFactory {
 public:
  commandFactory(std::vector<Namespace> namespaces, std::unique_ptr<SharedServices> services)
      : namespaces_(std::move(namespaces)), services_(std::move(services)) {}

  void Reserve(std::size_t rows) { commands_.reserve(rows); }
  void AddRow(std::unique_ptr<cli::Command> row) { commands_.push_back(std::move(row)); }
  SharedServices& services() { return *services_; }

  cli::Command* Command(std::string_view full_name) override {
    for (const auto& row : commands_) {
      for (const auto& name : row->GetMetadata().FullNames()) {
        if (name == full_name) return row.get();
      }
    }
    return nullptr;
  }

  std::vector<CommandMetadata> CommandMetadatas() override {
    std::vector<CommandMetadata> metadatas;
    metadatas.reserve(commands_.size());
    for (const auto& row : commands_) metadatas.push_back(row->GetMetadata());
    return metadatas;
  }

  const std::vector<Namespace>& Namespaces() override { return namespaces_; }

 private:
  std::vector<Namespace> namespaces_;
  std::unique_ptr<SharedServices> services_;
  std::vector<std::unique_ptr<cli::Command>> commands_;
};

}  // namespace

std::vector<Namespace> CoreNamespaces() {
  std::vector<Namespace> namespaces;
  namespaces.reserve(11);
  namespaces.push_back(
      CoreNamespace("account", i18n::T("Manage accounts, users, orgs and spaces")));
  namespaces.push_back(CoreNamespace("catalog", i18n::T("Manage catalog")));
  namespaces.push_back(CoreNamespace("resource", i18n::T("Manage resource groups and resources")));
  namespaces.push_back(CoreNamespace("iam", i18n::T("Manage identities and access to resources")));
  namespaces.push_back(CoreNamespace(
      "app", i18n::T("Manage Cloud Foundry applications and application related domains, "
                     "routes and certificates")));
  namespaces.push_back(CoreNamespace("service", i18n::T("Manage Cloud Foundry services")));
  namespaces.push_back(CoreNamespace("billing", i18n::T("Retrieve usage and billing information")));
  namespaces.push_back(
      CoreNamespace("plugin", i18n::T("Manage plug-ins and plug-in repositories")));
  namespaces.push_back(
      CoreNamespace("cf", i18n::T("Run Cloud Foundry CLI with {{.CLIProductShortName}} context",
                                  {{"CLIProductShortName", std::string(toolkit::kProductName)}})));
  namespaces.push_back(CoreNamespace("network", i18n::T("Manage network settings")));
  namespaces.push_back(CoreNamespace("security", i18n::T("Manage security settings")));
  return namespaces;
}

std::vector<Namespace> ReservedNamespaces() {
  std::vector<Namespace> namespaces;
  namespaces.reserve(std::size(kReservedNamespaces));
  for (const auto& [path, description] : kReservedNamespaces) {
    namespaces.push_back(CoreNamespace(path, i18n::T(description)));
  }
  return namespaces;
}

std::unique_ptr<CommandFactory> NewFactory(sdk::terminal::UI& ui,
                                           sdk::configuration::core_config::ReadWriter& config,
                                           plugins_config::PluginsConfig& plugins_config,
                                           plugin_repository::PluginRepository& plugin_repository,
                                           command_registry::CommandRegistry& registry) {
  auto services = std::make_unique<SharedServices>(
      ui, config, SharedServices::PluginStores{plugins_config, plugin_repository, registry});
  std::vector<Namespace> namespaces = CoreNamespaces();
  for (auto& ns : namespaces) {
    if (ns.Path != "cf") continue;
    // Words that name none of the cf commands go to the Cloud Foundry tool as typed.
    ns.DefaultRun = [shared = services.get()](const std::vector<std::string>& args) {
      return commands::cf::RunDefault(*shared, args);
    };
  }
  for (auto& ns : ReservedNamespaces()) namespaces.push_back(std::move(ns));
  auto factory = std::make_unique<commandFactory>(std::move(namespaces), std::move(services));

  // The rows in table order; each command area lists its own (commands/<area>/rows.cpp).
  commands::CommandRows rows = commands::CoreRows();
  factory->Reserve(rows.size());
  for (const commands::CommandRow& row : rows) factory->AddRow(row.make(factory->services()));
  return factory;
}

}  // namespace zt::cli
