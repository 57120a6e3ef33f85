#include "plugins/installed/plugins_config.h"

#include <functional>
#include <future>
#include <mutex>
#include <ostream>
#include <shared_mutex>
#include <utility>
#include <vector>

#include "platform/console.h"
#include "platform/paths.h"
#include "platform/process.h"
#include "platform/signals.h"
#include "plugins/installed/plugin_name.h"
#include "runtime/i18n/i18n.h"
#include "sdk/configuration/core_config/text_fold.h"
#include "sdk/configuration/paths.h"
#include "toolkit/json_record.h"

namespace zt::plugins::installed {
namespace {

struct FileForm {
  std::map<std::string, PluginMetadata>* plugins;
};

void DescribeJson(toolkit::JsonFields& fields, FileForm& form) {
  fields.Field("Plugins", form.plugins);
}

class pluginsConfig final : public PluginsConfig {
 public:
  pluginsConfig(std::unique_ptr<sdk::configuration::Persistor> persistor, ErrorHandler on_error,
                MetadataLoader load_metadata)
      : onError(std::move(on_error)),
        persistor(std::move(persistor)),
        loadMetadata(std::move(load_metadata)) {}

  std::optional<PluginMetadata> GetPluginCaseInsensitive(std::string_view name) override {
    for (auto& [key, metadata] : Plugins()) {
      if (sdk::configuration::core_config::EqualFoldText(metadata.Name, name)) {
        return std::move(metadata);
      }
    }
    return std::nullopt;
  }

  std::map<std::string, PluginMetadata> Plugins() override {
    std::shared_lock lock(this->lock);
    init();
    return data.Plugins;
  }

  void RemovePlugin(std::string_view name) override {
    write([name = std::string(name)](PluginData& data) { data.Plugins.erase(name); });
  }

  void SetPlugin(const PluginMetadata& metadata) override {
    write([metadata](PluginData& data) { data.Plugins[metadata.Name] = metadata; });
  }

  Status ReplaceAfter(const Steps& steps, std::optional<std::string_view> old_name,
                      const std::optional<PluginMetadata>& metadata) override {
    std::optional<Error> failure;
    Status done = [&]() -> Status {
      std::unique_lock lock(this->lock);
      init();
      // Made before the reservation so that it ends after the lock is let go; held only once
      // the lock is taken, which may wait for another run's save.
      std::optional<platform::InterruptHold> interrupts;
      if (Status reserved = persistor->Reserve(); !reserved) {
        failure = reserved.error();
        return reserved;
      }
      Reservation held{persistor.get()};
      interrupts.emplace();
      if (Status stepped = steps(); !stepped) return stepped;
      std::optional<std::string> old;
      if (old_name) old.emplace(*old_name);
      Change change = [old, metadata](PluginData& file) {
        if (old) file.Plugins.erase(*old);
        if (metadata) file.Plugins[metadata->Name] = *metadata;
      };
      keep(std::move(change));
      Status saved = saveMerged();
      if (saved) saved = persistor->Replace();
      persistor->Settle();
      if (saved) unsaved.clear();
      if (!saved) failure = saved.error();
      return {};
    }();
    // Outside the lock and the hold, as the handler may end the process at once.
    if (failure) report(*failure);
    return done;
  }

 private:
  using Change = std::function<void(PluginData&)>;

  // Lets go of the store's lock that Reserve took, however the change ends.
  struct Reservation {
    sdk::configuration::Persistor* persistor;
    ~Reservation() { persistor->Release(); }
  };

  // The change is made at once and kept until a save succeeds; the save does the unsaved
  // changes again on the file as it is then, so that the entries another process installed
  // or removed meanwhile stay as that process left them.
  void write(Change change) {
    std::unique_lock lock(this->lock);
    init();
    keep(std::move(change));
    save();
  }

  void keep(Change change) {
    change(data);
    unsaved.push_back(std::move(change));
  }

  Status saveMerged() {
    return persistor->SaveMerged(
        data, [this](std::optional<std::string_view> current) { return rebase(current); });
  }

  void save() {
    Status saved = saveMerged();
    if (saved) unsaved.clear();
    if (!saved) report(saved.error());
  }

  // Without a file, or with one that does not read, the entries stay as they are.
  Status rebase(std::optional<std::string_view> current) {
    if (!current) return {};
    PluginData fresh;
    if (Status read = fresh.Unmarshal(*current); !read) return read;
    for (const Change& change : unsaved) change(fresh);
    data = std::move(fresh);
    return {};
  }

  void report(const Error& error) {
    if (onError) onError(error);
  }

  // Runs under whichever lock the first operation holds.
  void init() {
    std::call_once(initOnce, [this] {
      Status loaded = persistor->Load(data);
      if (!loaded && loaded.error().Is(ErrorKind::kNotFound)) loaded = persistor->Save(data);
      if (!loaded) report(loaded.error());
      if (!loadMetadata || data.Plugins.empty()) return;
      std::map<std::string, PluginMetadata> stored = data.Plugins;
      reloadMetadata();
      keepReloaded(stored);
    });
  }

  // What the executables report now goes to the file with the next save, for each entry
  // that no other process has changed by then.
  void keepReloaded(const std::map<std::string, PluginMetadata>& stored) {
    for (const auto& [name, now] : data.Plugins) {
      auto before = stored.find(name);
      if (before == stored.end() || before->second == now) continue;
      unsaved.push_back([key = name, was = before->second, now = now](PluginData& file) {
        auto entry = file.Plugins.find(key);
        if (entry != file.Plugins.end() && entry->second == was) entry->second = now;
      });
    }
  }

  // What the executables report now; the file keeps the old metadata until the next save.
  // Every run asks each installed plug-in, so the plug-ins are asked all at once and the
  // start waits for the slowest one only, not for their sum.
  void reloadMetadata() {
    if (!loadMetadata) return;
    if (data.Plugins.size() == 1) {
      auto& metadata = data.Plugins.begin()->second;
      take(metadata, loadMetadata(metadata.Name));
      return;
    }
    std::vector<std::pair<PluginMetadata*, std::future<Result<PluginMetadata>>>> answers;
    answers.reserve(data.Plugins.size());
    for (auto& [name, metadata] : data.Plugins) {
      answers.emplace_back(&metadata, std::async(std::launch::async, loadMetadata, metadata.Name));
    }
    for (auto& [metadata, answer] : answers) take(*metadata, answer.get());
  }

  // A plug-in that was ended for hanging or flooding keeps its entry (so it can still be
  // uninstalled) but offers no commands in this run: running one would meet the same fault.
  static void take(PluginMetadata& metadata, Result<PluginMetadata> fresh) {
    if (fresh) {
      metadata = std::move(*fresh);
      return;
    }
    const Error& error = fresh.error();
    if (!error.Is(platform::kChildTimedOut) && !error.Is(platform::kChildOutputTooLarge)) return;
    metadata.Commands.clear();
    platform::StandardError() << runtime::i18n::T(
                                     "Plug-in '{{.Name}}' was stopped while sending its metadata "
                                     "({{.Error}}); its commands are not available in this run.",
                                     {{"Name", metadata.Name}, {"Error", error.message()}})
                              << std::endl;
  }

  PluginData data;
  std::vector<Change> unsaved;  // made here, not yet in the file
  std::once_flag initOnce;
  ErrorHandler onError;
  std::shared_mutex lock;
  std::unique_ptr<sdk::configuration::Persistor> persistor;
  MetadataLoader loadMetadata;
};

}  // namespace

Result<std::string> PluginData::Marshal() const {
  FileForm form{const_cast<std::map<std::string, PluginMetadata>*>(&Plugins)};
  toolkit::JsonWriteOptions options;
  options.indent = "  ";
  return toolkit::EncodeJson(form, options);
}

Status PluginData::Unmarshal(std::string_view bytes) {
  std::map<std::string, PluginMetadata> plugins;
  FileForm form{&plugins};
  if (auto read = toolkit::DecodeJson(bytes, &form); !read) return read;
  Plugins = std::move(plugins);
  return {};
}

std::unique_ptr<PluginsConfig> NewPluginsConfig(ErrorHandler on_error) {
  return NewPluginsConfigFromPersistor(
      std::make_unique<sdk::configuration::DiskPersistor>(
          platform::CleanPath(sdk::configuration::PluginsConfigFilePath())),
      std::move(on_error), LoadPluginMetadata);
}

std::unique_ptr<PluginsConfig> NewPluginsConfigFromPersistor(
    std::unique_ptr<sdk::configuration::Persistor> persistor, ErrorHandler on_error,
    MetadataLoader load_metadata) {
  return std::make_unique<pluginsConfig>(std::move(persistor), std::move(on_error),
                                         std::move(load_metadata));
}

Result<PluginMetadata> RunAndGetPluginMetadata(const std::string& executable_path,
                                               std::chrono::milliseconds time_limit) {
  platform::ChildSpec child;
  child.program = executable_path;
  child.args = {"SendMetadata"};
  child.stdin_text = "";
  // A plug-in that never answers, or floods us, must not hang or burden every run.
  auto run = platform::RunCaptured(child, {time_limit, kMaxMetadataBytes});
  if (!run) return Fail(run.error());
  if (run->exit_code != 0) {
    return Fail("exit status " + std::to_string(run->exit_code));
  }
  return sdk::plugin::UnmarshalMetadata(run->standard_output);
}

Result<PluginMetadata> LoadPluginMetadata(const std::string& name) {
  // A stored name that is no plain file name runs nothing; its stored metadata stays.
  if (!IsPlainPluginName(name)) return Fail("plug-in name '" + name + "' is not a file name");
  return RunAndGetPluginMetadata(sdk::configuration::PluginBinaryLocation(name));
}

}  // namespace zt::plugins::installed
