#include "commands/plugin/installation/plugin_installer.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/file_tree.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "platform/rename.h"
#include "plugins/installed/plugin_name.h"
#include "plugins/installed/plugins_config.h"
#include "runtime/i18n/i18n.h"
#include "sdk/configuration/core_config/text_fold.h"
#include "sdk/configuration/paths.h"
#include "sdk/configuration/persistor.h"
#include "sdk/terminal/color.h"

namespace zt::commands::plugin::installation {
namespace {

using sdk::configuration::PluginBinaryLocation;
using sdk::configuration::PluginDir;
using sdk::plugin::PluginMetadata;

// Files the update keeps beside the binaries while it swaps them.
constexpr std::string_view kNewBinaryName = ".zt-update-new";
constexpr std::string_view kOldBinaryName = ".zt-update-old";

Error CopyFailedError(const Error& cause) {
  return Error(runtime::i18n::T("Unable to copy the plug-in binary: ") + cause.message());
}

std::string binaryFileName(std::string_view name) {
  return std::string(name) + std::string(platform::ExecutableSuffix());
}

Status copyBinary(const std::string& source, const std::string& destination) {
  if (Status dir = platform::CreateDirectories(platform::DirName(destination), 0700); !dir) {
    return Fail(runtime::i18n::T("Unable to create the plug-in directory: ") +
                dir.error().message());
  }
  if (Status copied = sdk::configuration::CopyFile(source, destination); !copied) {
    return Fail(CopyFailedError(copied.error()));
  }
  if (Status mode = platform::SetFileMode(destination, 0700); !mode) {
    return Fail(NotExecutableError(mode.error()));
  }
  return {};
}

// Steps already done, undone in reverse order when a later one fails.
class Undo {
 public:
  ~Undo() {
    if (committed_) return;
    for (auto step = steps_.rbegin(); step != steps_.rend(); ++step) (*step)();
  }
  void Add(std::function<void()> step) { steps_.push_back(std::move(step)); }
  void Commit() { committed_ = true; }

 private:
  std::vector<std::function<void()>> steps_;
  bool committed_ = false;
};

// The new binary in the installed plug-in's place, its directory renamed to the new name;
// a failure at any step puts the old binary and directory back. The new binary's path.
Result<std::string> swapBinary(std::string_view installed_name, std::string_view new_name,
                               const std::string& binary_path) {
  Undo undo;
  std::string old_dir = PluginDir(installed_name);
  if (!platform::PathExists(old_dir)) {
    undo.Add([old_dir] { (void)platform::RemoveTree(old_dir); });
  }
  // 1. The new binary beside the old one, under a name of its own.
  std::string staged = platform::JoinPath({old_dir, kNewBinaryName});
  undo.Add([old_dir] {
    (void)platform::RemoveFile(platform::JoinPath({old_dir, kNewBinaryName}));
  });
  if (Status copied = copyBinary(binary_path, staged); !copied) return Fail(copied.error());

  // 2. The directory follows the new name.
  std::string new_dir = PluginDir(new_name);
  std::string dir = old_dir;
  bool other_name = !sdk::configuration::core_config::EqualFoldText(installed_name, new_name);
  if (other_name || !platform::PathExists(new_dir)) {
    if (Status renamed = platform::RenamePath(old_dir, new_dir); !renamed) {
      return Fail(runtime::i18n::T("Unable to rename the plug-in directory: ") +
                  renamed.error().message());
    }
    undo.Add([old_dir, new_dir] { (void)platform::RenamePath(new_dir, old_dir); });
    dir = new_dir;
    // The staged file moved with the directory.
    undo.Add([new_dir] {
      (void)platform::RemoveFile(platform::JoinPath({new_dir, kNewBinaryName}));
    });
  }

  // 3. The new binary takes the old one's place. Under the same file name it replaces the
  // old one in one rename where the system lets it, so that a run killed meanwhile finds
  // one of the two; where it does not (Windows keeps a running executable), or under
  // another name, the old binary steps aside first.
  std::string old_binary = platform::JoinPath({dir, binaryFileName(installed_name)});
  std::string destination = platform::JoinPath({dir, binaryFileName(new_name)});
  std::string staged_here = platform::JoinPath({dir, kNewBinaryName});
  if (old_binary == destination && platform::RenamePath(staged_here, destination)) {
    undo.Commit();
    return destination;
  }
  std::string set_aside = platform::JoinPath({dir, kOldBinaryName});
  if (platform::PathExists(old_binary)) {
    if (Status moved = platform::RenamePath(old_binary, set_aside); !moved) {
      return Fail(runtime::i18n::T("Unable to remove the old plug-in binary: ") +
                  moved.error().message());
    }
    undo.Add([old_binary, set_aside] { (void)platform::RenamePath(set_aside, old_binary); });
  }
  if (Status placed = platform::RenamePath(staged_here, destination); !placed) {
    return Fail(CopyFailedError(placed.error()));
  }
  undo.Commit();
  (void)platform::RemoveFile(set_aside);
  return destination;
}

class pluginInstaller final : public PluginInstaller {
 public:
  explicit pluginInstaller(plugins::installed::PluginsConfig& store) : pluginsConfig(store) {}

  Result<std::string> Install(const PluginMetadata& metadata,
                              const std::string& binary_path) override {
    if (!plugins::installed::IsPlainPluginName(metadata.Name)) {
      return Fail(UnplainPluginNameError(metadata.Name));
    }
    std::string destination = PluginBinaryLocation(metadata.Name);
    std::string dir = platform::DirName(destination);
    Status installed = pluginsConfig.ReplaceAfter(
        [&]() -> Status {
          if (platform::PathExists(dir)) {
            return Fail(runtime::i18n::T(
                "Plug-in directory '{{.Dir}}' already exists. Remove the directory and try "
                "again.",
                {{"Dir", dir}}));
          }
          if (Status copied = copyBinary(binary_path, destination); !copied) {
            // The directory is ours: a partial copy must not block the next attempt.
            (void)platform::RemoveTree(dir);
            return Fail(copied.error());
          }
          return {};
        },
        std::nullopt, metadata);
    if (!installed) return Fail(installed.error());
    return destination;
  }

  Status Uninstall(std::string_view name) override {
    return pluginsConfig.ReplaceAfter(
        [name]() -> Status {
          // A name that is no plain file name has no directory of its own to remove.
          if (!plugins::installed::IsPlainPluginName(name)) return {};
          if (Status removed = platform::RemoveTree(PluginDir(name)); !removed) {
            return Fail(
                runtime::i18n::T("Unable to remove plug-in directory: {{.Error}}. If necessary, "
                                 "manually remove the directory.",
                                 {{"Error", removed.error().message()}}));
          }
          return {};
        },
        name, std::nullopt);
  }

  Result<std::string> Update(std::string_view installed_name, const PluginMetadata& metadata,
                             const std::string& binary_path) override {
    if (!plugins::installed::IsPlainPluginName(installed_name)) {
      return Fail(UnplainPluginNameError(installed_name));
    }
    if (!plugins::installed::IsPlainPluginName(metadata.Name)) {
      return Fail(UnplainPluginNameError(metadata.Name));
    }
    std::string destination;
    // The record changes last, in the same hold as the files.
    Status updated = pluginsConfig.ReplaceAfter(
        [&]() -> Status {
          auto placed = swapBinary(installed_name, metadata.Name, binary_path);
          if (!placed) return Fail(placed.error());
          destination = std::move(*placed);
          return {};
        },
        installed_name, metadata);
    if (!updated) return Fail(updated.error());
    return destination;
  }

 private:
  plugins::installed::PluginsConfig& pluginsConfig;
};

}  // namespace

Error UnplainPluginNameError(std::string_view name) {
  return Error(runtime::i18n::T("Plug-in name '{{.Plugin}}' cannot be used as a directory name.",
                                {{"Plugin", sdk::terminal::EntityNameColor(name)}}));
}

Error NotExecutableError(const Error& cause) {
  return Error(runtime::i18n::T("Unable to make the plug-in binary executable: ") +
               cause.message());
}

std::unique_ptr<PluginInstaller> NewPluginInstaller(plugins::installed::PluginsConfig& store) {
  return std::make_unique<pluginInstaller>(store);
}

}  // namespace zt::commands::plugin::installation
