// What the core commands share: the UI, the configuration, the plug-in stores and the
// clients and services made from them. Clients and services are made when a command first
// asks for them (most runs need none).
//
// A new shared service: add a getter here and a slot in State (shared_services.cpp), built
// on first use from the getters already here. A service only one area uses can instead live
// in the area's own file, kept with Shared<T>().
#pragma once

#include <functional>
#include <memory>
#include <typeindex>
#include <typeinfo>

namespace zt::sdk::configuration::core_config {
class ReadWriter;
}
namespace zt::sdk::terminal {
class UI;
}
namespace zt::sdk::rest {
class Client;
}
namespace zt::sdk::http {
class Client;
class Header;
}  // namespace zt::sdk::http
namespace zt::runtime::cf_executor {
class Interface;
}
namespace zt::api::config_refresher {
class APIConfigRefresher;
}
namespace zt::plugins::installed {
class PluginsConfig;
}
namespace zt::plugins::repository {
class PluginRepository;
}
namespace zt::runtime::command_registry {
class CommandRegistry;
}
namespace zt::api::repositories {
class RepositoryLocator;
}

namespace zt::commands {

class SharedServices {
 public:
  // The plug-in stores and the registry, which only the plug-in commands use.
  struct PluginStores {
    plugins::installed::PluginsConfig& plugins_config;
    plugins::repository::PluginRepository& plugin_repository;
    runtime::command_registry::CommandRegistry& registry;
  };

  SharedServices(sdk::terminal::UI& ui, sdk::configuration::core_config::ReadWriter& config);
  SharedServices(sdk::terminal::UI& ui, sdk::configuration::core_config::ReadWriter& config,
                 PluginStores plugin_stores);
  ~SharedServices();
  SharedServices(const SharedServices&) = delete;
  SharedServices& operator=(const SharedServices&) = delete;

  sdk::terminal::UI& UI();
  sdk::configuration::core_config::ReadWriter& Config();
  // The installed-plug-in store, the plug-in set and the command registry given at
  // construction; a table built without them ends the program when they are asked for.
  plugins::installed::PluginsConfig& PluginsConfig();
  plugins::repository::PluginRepository& PluginRepository();
  runtime::command_registry::CommandRegistry& Registry();

  // The configured HTTP client and default headers, read from the configuration once.
  std::shared_ptr<sdk::http::Client> HTTPClient();
  const sdk::http::Header& DefaultHeader();
  // The REST client over both.
  std::shared_ptr<sdk::rest::Client> RESTClient();
  // Every platform repository, over the REST client; one locator for the run.
  api::repositories::RepositoryLocator& Locator();
  // Refreshes the stored API information through the locator's controller-information,
  // proxy-information and region repositories.
  api::config_refresher::APIConfigRefresher& Refresher();
  // The Cloud Foundry tool executor, writing to the UI's writer.
  runtime::cf_executor::Interface& Executor();

  // One object of type T for the run, made by `make` on the first call; later calls return
  // the same object. For services that one area makes and several of its commands share.
  template <typename T>
  T& Shared(const std::function<std::unique_ptr<T>()>& make) {
    std::shared_ptr<void>& slot = sharedSlot(std::type_index(typeid(T)));
    if (!slot) slot = std::shared_ptr<T>(make());
    return *static_cast<T*>(slot.get());
  }

 private:
  std::shared_ptr<void>& sharedSlot(std::type_index type);

  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace zt::commands
