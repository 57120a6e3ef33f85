// The installed-plug-in store: "config.json" in the plug-ins directory, mapping each
// installed external plug-in's name to its metadata. Loaded on the first operation, when
// every installed plug-in is also asked afresh for its metadata; written in full on every
// change, the change put onto the file as it is then (another run's entries stay).
#pragma once

#include <chrono>
#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "sdk/configuration/persistor.h"
#include "sdk/plugin/plugin.h"
#include "toolkit/error.h"

namespace zt::plugins::installed {

using sdk::plugin::PluginMetadata;

// Receives load and save failures; runs while the store's lock is held, so it must not
// call back into the store.
using ErrorHandler = std::function<void(const Error&)>;

// The file's content.
class PluginData final : public sdk::configuration::DataInterface {
 public:
  std::map<std::string, PluginMetadata> Plugins;

  // Two-space indentation, names in byte order, no final line feed.
  Result<std::string> Marshal() const override;
  // Keys in any letter case; a null "Plugins" reads as none.
  Status Unmarshal(std::string_view bytes) override;
};

class PluginsConfig {
 public:
  virtual ~PluginsConfig() = default;
  // The installed plug-in whose name equals the given one without regard to case.
  virtual std::optional<PluginMetadata> GetPluginCaseInsensitive(std::string_view name) = 0;
  // Every installed plug-in, keyed by name.
  virtual std::map<std::string, PluginMetadata> Plugins() = 0;
  // Removes the entry of exactly that name (if any) and rewrites the file.
  virtual void RemovePlugin(std::string_view name) = 0;
  // Adds or replaces the entry under the metadata's name and rewrites the file.
  virtual void SetPlugin(const PluginMetadata& metadata) = 0;

  // Steps on disk that go with a change of the record (a plug-in's directory made, swapped
  // or removed); one that fails has undone itself. They run under the store's lock, so they
  // must not call back into the store.
  using Steps = std::function<Status()>;
  // Runs the steps, then takes the entry `old_name` out and puts `metadata` in (each when
  // given), in one rewrite: the file never holds neither. The file's store runs
  // them while no other process saves the store and with the interrupts held
  // (platform::InterruptHold), so that a ^C or a TERM ends the run once the steps are done
  // and the record written, or the steps undone; the wait for the store's lock, and the
  // store's first load (which asks every installed plug-in for its metadata), come before
  // the hold. Failed steps change nothing and give their error; a store that cannot be
  // locked runs no step. This default, for stores in memory, is the two changes above.
  virtual Status ReplaceAfter(const Steps& steps, std::optional<std::string_view> old_name,
                              const std::optional<PluginMetadata>& metadata) {
    if (Status done = steps(); !done) return done;
    if (old_name) RemovePlugin(*old_name);
    if (metadata) SetPlugin(*metadata);
    return {};
  }
};

// Asks an installed plug-in for its metadata, by name. The store asks every installed
// plug-in at once, so the loader is called from several threads at the same time.
using MetadataLoader = std::function<Result<PluginMetadata>(const std::string& name)>;

// The store over PluginsConfigFilePath; nothing is read or written here.
std::unique_ptr<PluginsConfig> NewPluginsConfig(ErrorHandler on_error);
std::unique_ptr<PluginsConfig> NewPluginsConfigFromPersistor(
    std::unique_ptr<sdk::configuration::Persistor> persistor, ErrorHandler on_error,
    MetadataLoader load_metadata);

// How long a plug-in may take to send its metadata, and how much it may print.
inline constexpr std::chrono::seconds kMetadataTimeLimit{10};
inline constexpr std::size_t kMaxMetadataBytes = std::size_t{4} << 20;

// Runs the plug-in executable with the single argument "SendMetadata" (no input, standard
// error dropped) and decodes the first JSON value it prints. A failure to start, a non-zero
// exit status or output that is no metadata is the error. A plug-in that takes longer than
// the time limit or prints more than the bound is ended (with what it started), and the
// error is of kind platform::kChildTimedOut or platform::kChildOutputTooLarge.
Result<PluginMetadata> RunAndGetPluginMetadata(
    const std::string& executable_path, std::chrono::milliseconds time_limit = kMetadataTimeLimit);
// The same for the installed plug-in of that name (PluginBinaryLocation).
Result<PluginMetadata> LoadPluginMetadata(const std::string& name);

}  // namespace zt::plugins::installed
