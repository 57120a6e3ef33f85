#include "sdk/configuration/core_config/repository.h"

#include <optional>
#include <utility>
#include <vector>

#include "platform/signals.h"
#include "sdk/configuration/core_config/cf_config.h"
#include "sdk/configuration/core_config/zt_config.h"
#include "sdk/configuration/paths.h"

namespace zt::sdk::configuration::core_config {
namespace {

// Forwards each operation to the store of the file that holds it. The operations that
// touch both files first reserve both stores (each file writable, its lock taken), the main
// file's first and then the Cloud Foundry file's, always in that order so that two such
// changes never wait for each other; when either cannot be reserved, neither file changes.
// Under the two locks they write both files' new content beside them, and only when both
// are written do they replace the main file and then the Cloud Foundry one, back to back
// (two renames, with nothing between them, each file with its mode from its rename on), and
// then make both replacements last (each folder synced); when the second cannot be replaced,
// the main file gets its bytes and its mode back. Either way, a change of both files that
// fails leaves both as they were. The interrupts that end a run (Ctrl-C, a hang-up, a
// terminate, a quit) wait from before the first rename until both renames, any undo and both
// folders' syncs are done and the reservations let go: only a SIGKILL or a power cut can come
// between the two files, or leave a replacement that does not last.
class ConfigRepository final : public ReadWriter {
 public:
  ConfigRepository(std::shared_ptr<CFConfigRepository> cf, std::shared_ptr<ZTConfigRepository> zt,
                   ErrorHandler on_error)
      : cf_(std::move(cf)), zt_(std::move(zt)), on_error_(std::move(on_error)) {}

  std::string APIEndpoint() const override { return cf_->APIEndpoint(); }
  std::string APIVersion() const override { return cf_->APIVersion(); }
  std::string AuthenticationEndpoint() const override { return cf_->AuthenticationEndpoint(); }
  std::string DopplerEndpoint() const override { return cf_->DopplerEndpoint(); }
  bool HasAPIEndpoint() const override { return cf_->HasAPIEndpoint(); }
  bool HasOrganization() const override { return cf_->HasOrganization(); }
  bool HasSpace() const override { return cf_->HasSpace(); }
  bool IsLoggedIn() const override { return cf_->IsLoggedIn(); }
  bool IsSSLDisabled() const override { return cf_->IsSSLDisabled(); }
  std::string LoggregatorEndpoint() const override { return cf_->LoggregatorEndpoint(); }
  std::string MinCFCLIVersion() const override { return cf_->MinCFCLIVersion(); }
  std::string MinRecommendedCFCLIVersion() const override {
    return cf_->MinRecommendedCFCLIVersion();
  }
  core_config::OrganizationFields OrganizationFields() const override {
    return cf_->OrganizationFields();
  }
  std::string RoutingAPIEndpoint() const override { return cf_->RoutingAPIEndpoint(); }
  std::string SSHOAuthClient() const override { return cf_->SSHOAuthClient(); }
  core_config::SpaceFields SpaceFields() const override { return cf_->SpaceFields(); }
  std::string UAAEndpoint() const override { return cf_->UAAEndpoint(); }
  std::string UAARefreshToken() const override { return cf_->UAARefreshToken(); }
  std::string UAAToken() const override { return cf_->UAAToken(); }
  std::string UserEmail() const override { return cf_->UserEmail(); }
  std::string UserGUID() const override { return cf_->UserGUID(); }
  std::string Username() const override { return cf_->Username(); }
  core_config::Account Account() const override { return zt_->Account(); }
  std::string CLIInfoEndpoint() const override { return zt_->CLIInfoEndpoint(); }
  bool CheckCLIVersionDisabled() const override { return zt_->CheckCLIVersionDisabled(); }
  std::string CloudName() const override { return zt_->CloudName(); }
  std::string CloudType() const override { return zt_->CloudType(); }
  std::string ColorEnabled() const override { return zt_->ColorEnabled(); }
  std::string ConsoleEndpoint() const override { return zt_->ConsoleEndpoint(); }
  std::int64_t HTTPTimeout() const override { return zt_->HTTPTimeout(); }
  bool HasAccount() const override { return zt_->HasAccount(); }
  bool HasResourceGroup() const override { return zt_->HasResourceGroup(); }
  std::string IAMEndpoint() const override { return zt_->IAMEndpoint(); }
  std::string IAMID() const override { return zt_->IAMID(); }
  std::string IAMRefreshToken() const override { return zt_->IAMRefreshToken(); }
  std::string IAMToken() const override { return zt_->IAMToken(); }
  std::string UVDAccountID() const override { return zt_->UVDAccountID(); }
  std::string Locale() const override { return zt_->Locale(); }
  std::vector<core_config::PluginRepo> PluginRepos() const override { return zt_->PluginRepos(); }
  core_config::Region Region() const override { return zt_->Region(); }
  core_config::ResourceGroup ResourceGroup() const override { return zt_->ResourceGroup(); }
  std::string Trace() const override { return zt_->Trace(); }
  bool UsageStatsDisabled() const override { return zt_->UsageStatsDisabled(); }
  std::optional<core_config::PluginRepo> PluginRepo(std::string_view name) const override {
    return zt_->PluginRepo(name);
  }

  void SetAPIEndpoint(const std::string& value) override { cf_->SetAPIEndpoint(value); }
  void SetAPIVersion(const std::string& value) override { cf_->SetAPIVersion(value); }
  void SetAuthenticationEndpoint(const std::string& value) override {
    cf_->SetAuthenticationEndpoint(value);
  }
  void SetDopplerEndpoint(const std::string& value) override { cf_->SetDopplerEndpoint(value); }
  void SetLoggregatorEndpoint(const std::string& value) override {
    cf_->SetLoggregatorEndpoint(value);
  }
  void SetMinCFCLIVersion(const std::string& value) override { cf_->SetMinCFCLIVersion(value); }
  void SetMinRecommendedCFCLIVersion(const std::string& value) override {
    cf_->SetMinRecommendedCFCLIVersion(value);
  }
  void SetOrganizationFields(const core_config::OrganizationFields& value) override {
    cf_->SetOrganizationFields(value);
  }
  void SetRoutingAPIEndpoint(const std::string& value) override {
    cf_->SetRoutingAPIEndpoint(value);
  }
  void SetSSHOAuthClient(const std::string& value) override { cf_->SetSSHOAuthClient(value); }
  void SetSSLDisabled(bool value) override { cf_->SetSSLDisabled(value); }
  void SetSpaceFields(const core_config::SpaceFields& value) override {
    cf_->SetSpaceFields(value);
  }
  void SetUAAEndpoint(const std::string& value) override { cf_->SetUAAEndpoint(value); }
  void SetUAARefreshToken(const std::string& value) override { cf_->SetUAARefreshToken(value); }
  void SetUAAToken(const std::string& value) override { cf_->SetUAAToken(value); }
  void SetAccount(const core_config::Account& value) override { zt_->SetAccount(value); }
  void SetCLIInfoEndpoint(const std::string& value) override { zt_->SetCLIInfoEndpoint(value); }
  void SetCheckCLIVersionDisabled(bool value) override { zt_->SetCheckCLIVersionDisabled(value); }
  void SetConsoleEndpoint(const std::string& value) override { zt_->SetConsoleEndpoint(value); }
  void SetHTTPTimeout(std::int64_t value) override { zt_->SetHTTPTimeout(value); }
  void SetIAMEndpoint(const std::string& value) override { zt_->SetIAMEndpoint(value); }
  void SetIAMRefreshToken(const std::string& value) override { zt_->SetIAMRefreshToken(value); }
  void SetIAMToken(const std::string& value) override { zt_->SetIAMToken(value); }
  void SetPluginRepo(const core_config::PluginRepo& value) override { zt_->SetPluginRepo(value); }
  void SetRegion(const core_config::Region& value) override { zt_->SetRegion(value); }
  void SetResourceGroup(const core_config::ResourceGroup& value) override {
    zt_->SetResourceGroup(value);
  }
  void SetUsageStatsDisabled(bool value) override { zt_->SetUsageStatsDisabled(value); }
  void UnSetPluginRepo(std::string_view value) override { zt_->UnSetPluginRepo(value); }

  void SetColorEnabled(const std::string& enabled) override {
    BothFiles([&] {
      zt_->SetColorEnabled(enabled);
      cf_->SetColorEnabled(enabled);
    });
  }
  void SetLocale(const std::string& locale) override {
    BothFiles([&] {
      zt_->SetLocale(locale);
      cf_->SetLocale(locale);
    });
  }
  void SetTrace(const std::string& trace) override {
    BothFiles([&] {
      zt_->SetTrace(trace);
      cf_->SetTrace(trace);
    });
  }
  void ClearSession() override {
    BothFiles([&] {
      cf_->ClearSession();
      zt_->ClearSession();
    });
  }
  Status CheckWritable() override {
    if (Status main = zt_->CheckWritable(); !main) return main;
    return cf_->CheckWritable();
  }
  void ClearAPIInfo() override {
    BothFiles([&] {
      cf_->SetAPIEndpoint("");
      zt_->ClearAPICache();
    });
  }

 private:
  // Lets go of the reservations made, the last first, however the change ends.
  struct Reservations {
    ZTConfigRepository* zt = nullptr;
    CFConfigRepository* cf = nullptr;
    ~Reservations() {
      if (cf) cf->Release();
      if (zt) zt->Release();
    }
  };

  // The change runs with both stores reserved. A file that cannot be written, or whose lock
  // another process holds too long, goes to the error handler as a failed save would, once
  // the reservations are let go (the handler may end the process at once), and nothing
  // changes; when both files' saves fail, each failure goes there.
  template <typename Change>
  void BothFiles(Change&& change) {
    std::vector<Error> failures = [&]() -> std::vector<Error> {
      // Made before the reservations so that it ends after they are let go.
      std::optional<platform::InterruptHold> interrupts;
      Reservations held;
      if (Status reserved = zt_->Reserve(); !reserved) return {reserved.error()};
      held.zt = zt_.get();
      if (Status reserved = cf_->Reserve(); !reserved) return {reserved.error()};
      held.cf = cf_.get();
      std::forward<Change>(change)();
      std::vector<Error> unwritten;
      for (const Status& written : {zt_->Written(), cf_->Written()}) {
        if (!written) unwritten.push_back(written.error());
      }
      if (!unwritten.empty()) return unwritten;
      interrupts.emplace();
      std::vector<Error> failed = ReplaceBoth();
      zt_->Settle();
      cf_->Settle();
      return failed;
    }();
    if (!on_error_) return;
    for (const Error& failure : failures) on_error_(failure);
  }

  // The two renames, and the main file's undo when the second fails.
  std::vector<Error> ReplaceBoth() {
    if (Status replaced = zt_->Replace(); !replaced) return {replaced.error()};
    Status replaced = cf_->Replace();
    if (replaced) return {};
    if (Status restored = zt_->Restore(); !restored) {
      return {Error(replaced.error().message() + "; " + restored.error().message(),
                    replaced.error().kind(), replaced.error().code())};
    }
    return {replaced.error()};
  }

  std::shared_ptr<CFConfigRepository> cf_;
  std::shared_ptr<ZTConfigRepository> zt_;
  ErrorHandler on_error_;
};

}  // namespace

std::unique_ptr<ReadWriter> NewCoreConfig(ErrorHandler on_error) {
  return NewCoreConfigFromPath(CFConfigFilePath(), ConfigFilePath(), std::move(on_error));
}

std::unique_ptr<ReadWriter> NewCoreConfigFromPath(const std::string& cf_config_path,
                                                  const std::string& config_path,
                                                  ErrorHandler on_error) {
  return NewCoreConfigFromPersistor(std::make_unique<DiskPersistor>(cf_config_path),
                                    std::make_unique<DiskPersistor>(config_path),
                                    std::move(on_error));
}

std::unique_ptr<ReadWriter> NewCoreConfigFromPersistor(std::unique_ptr<Persistor> cf_persistor,
                                                       std::unique_ptr<Persistor> persistor,
                                                       ErrorHandler on_error) {
  auto cf = std::make_shared<CFConfigRepository>(std::move(cf_persistor), on_error);
  auto zt = std::make_shared<ZTConfigRepository>(std::move(persistor), on_error);
  return std::make_unique<ConfigRepository>(std::move(cf), std::move(zt), std::move(on_error));
}

}  // namespace zt::sdk::configuration::core_config
