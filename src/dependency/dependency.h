// The services the built-in infrastructure plug-in takes from the shell in its own
// process: the console UI, the configuration store, the installed plug-ins, a REST client
// set up like the
// shell's and the Cloud Foundry tool executor, each built on first request and kept.
// Making the container sets up translation, colour and tracing as start-up does.
#pragma once

#include <memory>

#include "toolkit/error.h"

namespace zt::sdk::terminal {
class UI;
}
namespace zt::sdk::configuration::core_config {
class ReadWriter;
}
namespace zt::sdk::rest {
class Client;
}
namespace zt::runtime::cf_executor {
class Interface;
}
namespace zt::plugins::installed {
class PluginsConfig;
}
namespace zt::plugins::repository {
class PluginRepository;
}
namespace zt::api::repositories {
class RepositoryLocator;
}

namespace zt::dependency {

class Dependency {
 public:
  Dependency();
  ~Dependency();
  Dependency(const Dependency&) = delete;
  Dependency& operator=(const Dependency&) = delete;

  // NewStdUI.
  sdk::terminal::UI& UI();
  // NewCoreConfig with ContainerErrorHandler.
  sdk::configuration::core_config::ReadWriter& CoreConfig();
  // NewPluginsConfig with ContainerErrorHandler.
  plugins::installed::PluginsConfig& PluginsConfig();
  // A plug-in set over PluginsConfig with no built-in plug-in: only the installed ones.
  plugins::repository::PluginRepository& PluginRepository();
  // NewHTTPClient and DefaultHeader of CoreConfig.
  sdk::rest::Client& RESTClient();
  // NewRepositoryLocator of CoreConfig and RESTClient.
  api::repositories::RepositoryLocator& RepositoryLocator();
  // An executor writing to UI's output.
  runtime::cf_executor::Interface& CFExecutor();

 private:
  friend std::unique_ptr<Dependency> NewDependency();
  void Init();

  std::unique_ptr<sdk::terminal::UI> ui_;
  std::unique_ptr<sdk::configuration::core_config::ReadWriter> core_config_;
  std::unique_ptr<plugins::installed::PluginsConfig> plugins_config_;
  std::unique_ptr<plugins::repository::PluginRepository> plugin_repository_;
  std::unique_ptr<sdk::rest::Client> rest_client_;
  std::unique_ptr<api::repositories::RepositoryLocator> repo_locator_;
  std::unique_ptr<runtime::cf_executor::Interface> executor_;
};

// A container after its set-up: the core and SDK translation for the configured or
// detected locale, the colour decision for the ColorEnabled setting, and the trace
// printer of ZANTREL_TRACE (when not empty) or of the Trace setting.
std::unique_ptr<Dependency> NewDependency();

// Ends the process through the fatal-error path with "Config error: " and the error's
// text: a configuration file that cannot be read or written leaves nothing to work with.
[[noreturn]] void ContainerErrorHandler(const Error& error);

}  // namespace zt::dependency
