// The core command table: the one place that knows every core command. It makes the core
// namespaces, the services the core commands share and one command object per row; the
// registry is filled from its namespaces and metadata, and the core runner finds the
// command object of a full name in it.
#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "cmdline/context.h"
#include "command_registry/command_registry.h"
#include "toolkit/error.h"

namespace zt::sdk::configuration::core_config {
class ReadWriter;
}
namespace zt::sdk::terminal {
class UI;
}
namespace zt::sdk::common::rest {
class Client;
}
namespace zt::sdk::http {
class Client;
class Header;
}  // namespace zt::sdk::http
namespace zt::cf_executor {
class Interface;
}
namespace zt::configuration {
class APIConfigRefresher;
}
namespace zt::plugins_config {
class PluginsConfig;
}
namespace zt::plugin_repository {
class PluginRepository;
}

namespace zt::cli {

// One core command: its description and its Run with the parsed command line.
class Command {
 public:
  virtual ~Command() = default;
  virtual command_registry::CommandMetadata GetMetadata() = 0;
  virtual Status Run(cmdline::Context& context) = 0;
};

// What the core commands share, made once per run when a command first asks for it (most
// runs need none of it).
class SharedServices {
 public:
  SharedServices(sdk::terminal::UI& ui, sdk::configuration::core_config::ReadWriter& config);
  ~SharedServices();
  SharedServices(const SharedServices&) = delete;
  SharedServices& operator=(const SharedServices&) = delete;

  // The configured HTTP client and default headers, read from the configuration once.
  std::shared_ptr<sdk::http::Client> HTTPClient();
  const sdk::http::Header& DefaultHeader();
  // The REST client over both.
  std::shared_ptr<sdk::common::rest::Client> RESTClient();
  // Refreshes the stored API information through the REST client.
  configuration::APIConfigRefresher& Refresher();
  // The Cloud Foundry tool executor, writing to the UI's writer.
  cf_executor::Interface& Executor();

 private:
  struct State;
  std::unique_ptr<State> state_;
};

class CommandFactory {
 public:
  virtual ~CommandFactory() = default;
  // The row one of whose full names equals the name exactly (case counts, nothing is
  // trimmed); null for none.
  virtual cli::Command* Command(std::string_view full_name) = 0;
  // Every row's metadata, asked afresh, in table order.
  virtual std::vector<command_registry::CommandMetadata> CommandMetadatas() = 0;
  // The core namespaces, then the reserved ones; parents before children.
  virtual const std::vector<command_registry::Namespace>& Namespaces() = 0;
};

// Expects the translation to be set up and the built-in plug-ins to be in the plug-in set.
// Sends nothing and changes no setting.
std::unique_ptr<CommandFactory> NewFactory(sdk::terminal::UI& ui,
                                           sdk::configuration::core_config::ReadWriter& config,
                                           plugins_config::PluginsConfig& plugins_config,
                                           plugin_repository::PluginRepository& plugin_repository,
                                           command_registry::CommandRegistry& registry);

// The eleven core namespaces, descriptions translated now: account, catalog, resource,
// iam, app, service, billing, plugin, cf, network, security.
std::vector<command_registry::Namespace> CoreNamespaces();
// The 34 reserved namespaces without commands ("qd" and 33 below it), translated now.
std::vector<command_registry::Namespace> ReservedNamespaces();

}  // namespace zt::cli
