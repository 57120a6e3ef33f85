/*
 * Puts together the objects behind one InitCommand run and hands them the parsed command line. A
 * small adapter stands between the platform's account repository and the narrower interface the
 * login reads, so InitCommand depends only on ids, names, origins and linked accounts. Everything
 * is built for a single call and lives on its stack, each object resting on those made before it.
 */
#include "infra_plugin/commands/sk/init_action.h"

#include "api/repositories/account_repository.h"
#include "api/clients/service_clients.h"
#include "dependency/dependency.h"
#include "infra_plugin/client/uvd_auth_repository.h"
#include "infra_plugin/commands/sk/init.h"
#include "api/models/account.h"
#include "sdk/terminal/ui.h"

namespace zt::infra_plugin::commands::sk {
namespace {

// The platform's account repository as the login reads it.
class PlatformAccounts final : public AccountRepository {
 public:
  explicit PlatformAccounts(api::AccountRepository& accounts) : accounts_(accounts) {}

  // Copies field by field; a failed listing is passed on with its error unchanged. The order of
  // the linked accounts is kept because LinkedAccount picks the first one of a given origin.
  Result<std::vector<LoginAccount>> V1Accounts() override {
    auto listed = accounts_.V1Accounts();
    if (!listed) return Fail(listed.error());
    std::vector<LoginAccount> accounts;
    accounts.reserve(listed->size());
    for (const auto& account : *listed) {
      LoginAccount login{account.Guid, account.Name, account.Origin, {}};
      for (const auto& linked : account.LinkedAccounts) {
        login.LinkedAccounts.push_back({linked.Guid, linked.Origin});
      }
      accounts.push_back(std::move(login));
    }
    return accounts;
  }

 private:
  api::AccountRepository& accounts_;
};

}  // namespace

Status RunInitCommand(sdk::plugin::PluginContext& context, sdk::terminal::UI& ui,
                      cmdline::Context& parsed) {
  // Making the container also sets translation, colours and tracing up from the shell's
  // configuration again.
  auto dependency = dependency::NewDependency();
  // Both references point into the container, so it has to stay alive until Run returns.
  auto& config = dependency->CoreConfig();
  auto& rest_client = dependency->RESTClient();
  auto uvd_auth_repository = client::NewUVDAuthRepository(context, rest_client);
  auto v2_client = api::clients::NewV2AccountAPIClient(config, rest_client);
  auto v1_client = api::clients::NewV1AccountAPIClient(config, rest_client);
  // The repository is given the two clients by dereference, so they are declared first and are
  // destroyed after it.
  auto account_repository = api::NewAccountRepository(config, *v2_client, *v1_client);
  PlatformAccounts accounts(*account_repository);
  InitCommand command(ui, context, *uvd_auth_repository, accounts);
  return command.Run(parsed);
}

}  // namespace zt::infra_plugin::commands::sk
