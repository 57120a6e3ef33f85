// "sk init": logs in to the infrastructure API and stores the outcome in the plug-in's
// settings, from which every other command's session is made. With any flag it runs
// without a question: a user name with a password or API key (and second factors), or a
// platform account's number for the token exchange; with none it asks.
//
// What is stored is one set of credentials, written at once: the endpoint, the user name
// and API key (never a password), or the endpoint, the account number, the user id and the
// token.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "cmdline/context.h"
#include "infra_plugin/client/uvd_auth_repository.h"
#include "toolkit/error.h"

namespace zt::sdk::terminal {
class UI;
}
namespace zt::sdk::plugin {
class PluginContext;
}

namespace zt::infra_plugin::commands::sk {

// What the token login reads of a platform account.
struct AccountSummary {
  std::string Guid;
  std::string Origin;
};
struct LoginAccount {
  std::string Guid;
  std::string Name;
  std::string Origin;  // "UVD" for an infrastructure account, "BSS" for a platform account
  std::vector<AccountSummary> LinkedAccounts;
  // The first linked account of exactly that origin, or an empty one.
  AccountSummary LinkedAccount(std::string_view origin) const;
};

// The platform accounts of the logged-in user, every page.
class AccountRepository {
 public:
  virtual ~AccountRepository() = default;
  virtual Result<std::vector<LoginAccount>> V1Accounts() = 0;
};

// The exception names that ask the user-name login for more; the token login gets the
// same names as the code of a refusal's requirement.
inline constexpr std::string_view kSecurityQuestionRequired =
    "Skarneth_Exception_User_Customer_InvalidSecurityQuestionAnswer";
inline constexpr std::string_view kTOTPRequired =
    "Skarneth_Exception_User_Customer_External_Binding_TotpAuthenticationRequired";
inline constexpr std::string_view kSecurityCodeRequired =
    "Skarneth_Exception_User_Customer_External_Binding_SecurityCodeRequired";
inline constexpr std::string_view kPhoneRequired =
    "Skarneth_Exception_User_Customer_External_Binding_PhoneAuthenticationRequired";

// "%s (%s) <-> %s" of the name, the id and the linked id; "%s (%s)" without a linked id;
// "" without an id.
std::string accountDisplayText(const std::string& name, const std::string& id,
                               const std::string& linked_id);

class InitCommand {
 public:
  InitCommand(sdk::terminal::UI& ui, sdk::plugin::PluginContext& context,
              client::UVDAuthRepository& uvd_auth_repo, AccountRepository& account_repo)
      : UI(ui), Context(context), UVDAuthRepo(uvd_auth_repo), AccountRepo(account_repo) {}

  // Exit errors: 1 for wrong flags, a missing platform login or settings that cannot be
  // saved; 2 for a refused login or phone start, or no infrastructure account.
  Status Run(cmdline::Context& context);

  // The dialogue's first questions: which login (true: single sign-on), and the endpoint
  // (the default of that login when nothing valid is typed).
  Result<bool> PromptSSO();
  std::string PromptAPIEndPoint(bool token_login);

  // One write of the plug-in settings each; the other login's keys are erased.
  Status SaveAPIKeyConfiguration(const std::string& endpoint, const std::string& user,
                                 const std::string& api_key);
  Status SaveTokenConfiguration(const std::string& endpoint, std::int64_t account,
                                const client::UVDToken& token);

  // The second-factor dialogues after a refusal that names what is missing: at most one
  // security question and one second factor, the result of the last login call.
  Result<std::string> SKMultiFactorAuthentication(std::string name, const std::string& endpoint,
                                                  const std::string& user,
                                                  const std::string& password);
  Result<client::UVDToken> IAMMultiFactorAuthentication(std::string code, std::int64_t account);
  // (0, "") when nothing was chosen or read.
  std::pair<std::int64_t, std::string> PromptSecurityQuestion();
  std::string PromptSecurityCode(const std::string& kind_label);
  void PromptPhoneAuthentication();

  // The infrastructure account to log in to: asked only when there are several; an empty
  // account when none was chosen.
  Result<LoginAccount> PromptAccount();
  // The stored settings of the login as a table, keys and tokens as six asterisks.
  void ShowConfiguration(bool single_sign_on);

  sdk::terminal::UI& UI;
  sdk::plugin::PluginContext& Context;
  client::UVDAuthRepository& UVDAuthRepo;
  AccountRepository& AccountRepo;

 private:
  Status RunUserNameFlags(cmdline::Context& context);
  Status RunTokenFlags(cmdline::Context& context);
  Status RunUserNameDialogue();
  Status RunTokenDialogue();
  Status FinishAPIKeyLogin(const std::string& endpoint, const std::string& user,
                           const Result<std::string>& key);
  Status FinishTokenLogin(const std::string& endpoint, std::int64_t account,
                          const Result<client::UVDToken>& token);
};

// "init" as the frame runs it: the shell's dependency container, the UVD authentication
// repository and the platform account repository over its REST client, and InitCommand.
Status RunInitCommand(sdk::plugin::PluginContext& context, sdk::terminal::UI& ui,
                      cmdline::Context& parsed);

}  // namespace zt::infra_plugin::commands::sk
