/*
 * Turns the user's credentials into an IAM token, a UAA token or both, and stores them in the
 * configuration. Authenticate first picks a back end from the IAM endpoint, the no-IAM choice and
 * the cloud type, then one kind of credential. Flow wraps the call to that back end with
 * questions, retries and readable errors, and each attempt reports through an Outcome. If the
 * identity has no connected dedicated user, a second dialogue uses the IAM token already obtained
 * to connect one. Tokens are written only after success.
 */
#include "commands/root/login_auth.h"

#include <functional>
#include <map>
#include <memory>

#include "api/models/login.h"
#include "api/repositories/login_repository.h"
#include "commands/kit/api_key_file.h"
#include "commands/kit/home_path.h"
#include "commands/root/target_record.h"
#include "platform/files.h"
#include "runtime/i18n/i18n.h"
#include "sdk/authentication/iam_auth_repository.h"
#include "sdk/authentication/token.h"
#include "sdk/authentication/uaa_repository.h"
#include "sdk/configuration/core_config/repository.h"
#include "sdk/terminal/color.h"
#include "sdk/terminal/prompt.h"
#include "sdk/terminal/ui.h"
#include "toolkit/json_record.h"
#include "toolkit/product.h"
#include "toolkit/text.h"

namespace zt::commands::root {
namespace {

using sdk::authentication::Token;

// Both tokens and the error of one attempt: a dedicated cloud's IAM token comes back even
// when the exchange for a UAA token failed, and the connection dialogue needs it.
struct Outcome {
  Token iam;
  Token uaa;
  // Unset means that no error occurred, not that a token exists: both tokens can be empty without
  // an error, so the connection step also checks the access token.
  std::optional<Error> error;
};

// For failures that leave no token worth keeping; a failed exchange builds its Outcome by hand to
// retain the IAM token.
Outcome Failed(Error error) { return Outcome{{}, {}, std::move(error)}; }

// Repeating the question cannot cure these two: one needs another kind of credential, the other a
// connected user. The kinds are assigned by HandleAuthError, so this test works only on errors
// that have passed through it.
bool NonRetryable(const Error& error) {
  return error.Is(kFederatedIDPasswordLogin) || error.Is(kNoConnectedIAMUser);
}

// One interface over the three back ends, so that the choice of credential and the retry logic do
// not depend on which service answers.
class Authenticator {
 public:
  virtual ~Authenticator() = default;
  virtual Outcome AuthenticateAPIKey(const std::string& key) = 0;
  virtual Outcome AuthenticatePassword(const std::string& username,
                                       const std::string& password) = 0;
  virtual Outcome AuthenticateSSO(const std::string& passcode) = 0;
};

// Owns its repository, and takes both tokens from the single reply of the identity service without
// a further exchange.
class IAMAuthenticator final : public Authenticator {
 public:
  explicit IAMAuthenticator(std::unique_ptr<api::repositories::IAMRepository> repo)
      : repo_(std::move(repo)) {}
  Outcome AuthenticateAPIKey(const std::string& key) override {
    return From(repo_->AuthenticateAPIKey(key));
  }
  Outcome AuthenticatePassword(const std::string& username, const std::string& password) override {
    return From(repo_->AuthenticatePassword(username, password));
  }
  Outcome AuthenticateSSO(const std::string& passcode) override {
    return From(repo_->AuthenticateSSO(passcode));
  }

 private:
  static Outcome From(Result<sdk::authentication::IAMTokens> tokens) {
    if (!tokens) return Failed(tokens.error());
    return Outcome{tokens->IAM, tokens->UAA, std::nullopt};
  }
  std::unique_ptr<api::repositories::IAMRepository> repo_;
};

// Borrows the repository from the caller and fills only the UAA token; the IAM token of its
// outcomes stays empty.
class UAAAuthenticator final : public Authenticator {
 public:
  explicit UAAAuthenticator(api::repositories::UAARepository& repo) : repo_(repo) {}
  Outcome AuthenticateAPIKey(const std::string& key) override {
    return wrap(repo_.AuthenticateAPIKey(key));
  }
  Outcome AuthenticatePassword(const std::string& username, const std::string& password) override {
    return wrap(repo_.AuthenticatePassword(username, password));
  }
  Outcome AuthenticateSSO(const std::string& passcode) override {
    return wrap(repo_.AuthenticateSSO(passcode));
  }

 private:
  static Outcome wrap(Result<Token> token) {
    if (!token) return Failed(token.error());
    return Outcome{{}, *token, std::nullopt};
  }
  api::repositories::UAARepository& repo_;
};

// A dedicated cloud: the identity service first, then its token exchanged at the UAA.
class CompositeAuthenticator final : public Authenticator {
 public:
  CompositeAuthenticator(std::unique_ptr<api::repositories::IAMRepository> iam,
                         api::repositories::UAARepository& uaa)
      : iam_(std::move(iam)), uaa_(uaa) {}
  Outcome AuthenticateAPIKey(const std::string& key) override {
    return wrap(iam_->AuthenticateAPIKey(key));
  }
  Outcome AuthenticatePassword(const std::string& username, const std::string& password) override {
    return wrap(iam_->AuthenticatePassword(username, password));
  }
  Outcome AuthenticateSSO(const std::string& passcode) override {
    return wrap(iam_->AuthenticateSSO(passcode));
  }

 private:
  // Any UAA token in the first reply is ignored in favour of the exchanged one. If the exchange
  // fails, the IAM token is returned beside the error, because Authenticate may need it to connect
  // a dedicated user.
  Outcome wrap(Result<sdk::authentication::IAMTokens> tokens) {
    if (!tokens) return Failed(tokens.error());
    auto exchanged = uaa_.AuthenticateWithIAMToken(tokens->IAM.AccessToken);
    if (!exchanged) return Outcome{tokens->IAM, {}, exchanged.error()};
    return Outcome{tokens->IAM, *exchanged, std::nullopt};
  }
  std::unique_ptr<api::repositories::IAMRepository> iam_;
  api::repositories::UAARepository& uaa_;
};

using AuthHandler = std::function<Outcome()>;
// Asks for the attempt's secret; the attempt number is 0, 1 or 2.
using AttemptPrompt = std::function<Status(int attempt)>;

// Keeps its own copy of the prompts, so replacing one here leaves the server's originals with the
// caller. The services are held by reference and must outlive it.
class Flow {
 public:
  Flow(const AuthServices& services, std::map<std::string, api::models::LoginPrompt> prompts)
      : s_(services), prompts_(std::move(prompts)) {}

  std::map<std::string, api::models::LoginPrompt>& Prompts() { return prompts_; }

  // Looks the key up without adding an entry; a prompt the server did not offer gives an empty
  // question.
  std::string Question(const std::string& key) const {
    auto found = prompts_.find(key);
    return found == prompts_.end() ? std::string() : found->second.DisplayName;
  }

  // Makes one attempt. The error is translated before it is printed and returned, which is what
  // lets the retry loop and Authenticate test for its kind. Tokens in the outcome are left
  // untouched.
  Outcome DoAuthenticate(const AuthHandler& handler) {
    s_.ui.Say(runtime::i18n::T("Authenticating..."));
    Outcome outcome = handler();
    if (outcome.error) {
      outcome.error = HandleAuthError(*outcome.error);
      s_.ui.Say(outcome.error->message());
    }
    return outcome;
  }

  // Makes up to three attempts, asking for the secret before each one. Two rejections followed by
  // a success end with attempt 2 and no error; after three rejections the last outcome is
  // returned.
  Outcome DoAuthenticateWithRetry(const AttemptPrompt& prompt, const AuthHandler& handler) {
    Outcome outcome;
    for (int attempt = 0; attempt < 3; ++attempt) {
      // A failed prompt ends the loop at once, without sending anything for this attempt.
      if (auto status = prompt(attempt); !status) return Failed(status.error());
      outcome = DoAuthenticate(handler);
      if (!outcome.error || NonRetryable(*outcome.error)) break;
    }
    return outcome;
  }

  // A leading @ marks a file: "@my_key_file" reads the key from my_key_file, and other text is the
  // key itself. There is one attempt only, since nothing was asked and a repeat would send the
  // same key.
  Outcome AuthenticateAPIKey(const std::string& key,
                             const std::function<Outcome(const std::string&)>& handler) {
    std::string api_key = key;
    if (key.starts_with('@')) {
      auto read = ReadAPIKeyFile(std::string_view(key).substr(1), s_.env);
      if (!read) return Failed(read.error());
      api_key = *read;
    }
    return DoAuthenticate([&] { return handler(api_key); });
  }

  // Authenticate comes here only when the trimmed variable is not empty. Trimming again keeps
  // stray blanks or a line end out of the key that is sent.
  Outcome AuthenticateAPIKeyInEnv(const std::function<Outcome(const std::string&)>& handler) {
    s_.ui.Say(
        runtime::i18n::T("Logging in with API key in environment variable 'ZANTREL_API_KEY'..."));
    std::string key(toolkit::Trim(s_.env("ZANTREL_API_KEY").value_or("")));
    return DoAuthenticate([&] { return handler(key); });
  }

  // Both lambdas share the local passcode by reference: the prompt writes it and the handler reads
  // it, so each retry sends the newest answer.
  Outcome AuthenticateSSO(const std::function<Outcome(const std::string&)>& handler) {
    std::string question = Question("passcode");
    std::string passcode;
    return DoAuthenticateWithRetry(
        [&](int) -> Status {
          s_.ui.Say("");
          auto answer = s_.ui.AskForPassword(question, sdk::terminal::Secret::kOneTimeCode);
          if (!answer) return Fail(answer.error());
          passcode = *answer;
          return {};
        },
        [&] { return handler(passcode); });
  }

  // Asks only for what is missing. The user name is asked once, outside the retry loop, so after a
  // rejection only the password is asked again.
  Outcome AuthenticatePassword(
      std::string username, std::string password,
      const std::function<Outcome(const std::string&, const std::string&)>& handler) {
    std::string user_question = Question("username");
    std::string password_question = Question("password");
    if (username.empty()) {
      s_.ui.Say("");
      auto answer = s_.ui.Ask(user_question);
      if (!answer) return Failed(answer.error());
      username = *answer;
    }
    // A password given up front gets a single attempt, as repeating it would change nothing.
    if (!password.empty()) {
      return DoAuthenticate([&] { return handler(username, password); });
    }
    return DoAuthenticateWithRetry(
        [&](int) -> Status {
          s_.ui.Say("");
          auto answer = s_.ui.AskForPassword(password_question);
          if (!answer) return Fail(answer.error());
          password = *answer;
          return {};
        },
        [&] { return handler(username, password); });
  }

  // The UAA user that a dedicated cloud's identity is to be connected with.
  Outcome ConnectDedicatedUserToIAM(const std::string& iam_access_token) {
    // The handlers below bypass the chosen back end and call the UAA directly, passing the IAM
    // token along so that the login also makes the connection.
    s_.ui.Say(
        runtime::i18n::T("To set up the connection, input the credentials of the dedicated user."));
    s_.ui.Say("");
    auto choice = s_.ui.SelectOne({runtime::i18n::T("Username and password"), Question("passcode")},
                                  runtime::i18n::T("Choose a credential type:"));
    if (!choice) return Failed(choice.error());
    auto& uaa = s_.uaa_repo;
    if (*choice == 0) {
      // The empty strings force both questions, so the name and password from the command line are
      // not used for the dedicated user.
      return AuthenticatePassword("", "", [&](const std::string& user, const std::string& pass) {
        auto token = uaa.AuthenticatePasswordAndConnectIAM(user, pass, iam_access_token);
        if (!token) return Failed(token.error());
        // The IAM token is left empty here; the caller keeps the one from its first attempt and
        // takes over only the UAA token.
        return Outcome{{}, *token, std::nullopt};
      });
    }
    if (*choice == 1) {
      return AuthenticateSSO([&](const std::string& passcode) {
        auto token = uaa.AuthenticateSSOAndConnectIAM(passcode, iam_access_token);
        if (!token) return Failed(token.error());
        return Outcome{{}, *token, std::nullopt};
      });
    }
    // Any other choice gives neither error nor token, which Authenticate treats as not connected.
    return Outcome{};
  }

 private:
  const AuthServices& s_;
  std::map<std::string, api::models::LoginPrompt> prompts_;
};

}  // namespace

// Error codes are tested before status codes, so a reply carrying both keeps its specific kind
// instead of becoming a general rejection. Status 400 and 401 read as rejected credentials and 500
// upwards as an unreachable endpoint, while 403, for instance, passes through unchanged.
Error HandleAuthError(const Error& error) {
  const auto* server = sdk::authentication::AsServerError(error);
  // Errors that did not come from a server reply keep their own text and kind.
  if (server == nullptr) return error;
  if (server->ErrorCode == "ZTNIM0608E") {
    const std::string cli = toolkit::CLIName();
    return Error(
        runtime::i18n::T("You are using a federated user ID, please use one time passcode ( "
                         "{{.Command1}} ), or use API key ( {{.Command2}} ) to authenticate.",
                         {{"Command1", cli + " login --sso"},
                          {"Command2", cli + " login" + " --apikey key or @key_file"}}),
        kFederatedIDPasswordLogin);
  }
  if (server->ErrorCode == "no connected user found") {
    return Error(
        runtime::i18n::T("You are logging with an Qeltid that does not associated with any "
                         "dedicated user."),
        kNoConnectedIAMUser);
  }
  if (server->StatusCode == 401 || server->StatusCode == 400) {
    return Error(runtime::i18n::T("Credentials were rejected."));
  }
  if (server->StatusCode > 499) {
    return Error(runtime::i18n::T("The targeted API endpoint could not be reached."));
  }
  return error;
}

// The home directory is expanded before the file is opened, using the given environment lookup. A
// failure of either step is passed on as it is.
Result<std::string> ReadAPIKeyFile(std::string_view path, const platform::EnvLookup& env) {
  auto expanded = kit::ExpandHomeDir(path, env);
  if (!expanded) return Fail(expanded.error());
  auto content = platform::ReadWholeFile(*expanded);
  if (!content) return Fail(content.error());
  return kit::APIKeyOfFileContent(*content);
}

Status Authenticate(const AuthServices& s, const Credentials& credentials) {
  auto& config = s.config;
  auto& ui = s.ui;
  // Fetched for every kind of login, even with an API key; a failure here ends the login before
  // any credential is sent.
  auto server_prompts = s.login_repo.GetLoginPromptsAndSaveUAAServerURL();
  if (!server_prompts) return Fail(server_prompts.error());
  Flow flow(s, *server_prompts);

  std::unique_ptr<Authenticator> authenticator;
  const std::string iam_endpoint = config.IAMEndpoint();
  if (!credentials.NoIAM && !iam_endpoint.empty()) {
    auto discovered = s.iam_factory.CreateIAMRepository(iam_endpoint, false);
    if (!discovered) return Fail(discovered.error());
    // The identity service has its own address for one-time codes, so its question replaces the
    // server's. Only the copy inside flow changes; server_prompts keeps the original for the
    // connection dialogue below.
    flow.Prompts()["passcode"] =
        api::models::LoginPrompt{api::models::kLoginPromptTypePassword,
                                 runtime::i18n::T("One Time Code (Get one at {{.URL}})",
                                                  {{"URL", discovered->Info.PasscodeEndpoint}})};
    if (config.CloudType() == "dedicated") {
      authenticator =
          std::make_unique<CompositeAuthenticator>(std::move(discovered->Repository), s.uaa_repo);
    } else {
      authenticator = std::make_unique<IAMAuthenticator>(std::move(discovered->Repository));
    }
  } else {
    // Used when the user declined IAM or the endpoint reports none.
    authenticator = std::make_unique<UAAAuthenticator>(s.uaa_repo);
  }

  if (IsDedicatedCloudHasIAM(config) && !credentials.NoIAM) {
    ui.Say(runtime::i18n::T(
        "\nPublic IAM token service is available in the dedicated environment.\nLogin "
        "with your public Qeltid, or use '--no-iam' to login as a dedicated user "
        "only.\n"));
  }

  auto by_key = [&](const std::string& key) { return authenticator->AuthenticateAPIKey(key); };
  Outcome outcome;
  // The order sets the precedence: an explicit key, then SSO, then a user name or password, and
  // the environment last. With --sso given and ZANTREL_API_KEY set, SSO is used.
  if (credentials.APIKey) {
    outcome = flow.AuthenticateAPIKey(*credentials.APIKey, by_key);
  } else if (credentials.SSO) {
    outcome = flow.AuthenticateSSO(
        [&](const std::string& passcode) { return authenticator->AuthenticateSSO(passcode); });
  } else if (credentials.Username || credentials.Password ||
             toolkit::Trim(s.env("ZANTREL_API_KEY").value_or("")).empty()) {
    // Reached when -u or -p was given, even if empty, or when the environment holds no key. A
    // variable of blanks only counts as no key.
    outcome = flow.AuthenticatePassword(
        credentials.Username.value_or(""), credentials.Password.value_or(""),
        [&](const std::string& user, const std::string& password) {
          return authenticator->AuthenticatePassword(user, password);
        });
  } else {
    outcome = flow.AuthenticateAPIKeyInEnv(by_key);
  }

  if (outcome.error && outcome.error->Is(kNoConnectedIAMUser)) {
    // The dedicated user belongs to the UAA, so its own passcode question is put back before the
    // dialogue. If the server offered none, the question is empty.
    auto own = server_prompts->find("passcode");
    flow.Prompts()["passcode"] =
        own == server_prompts->end() ? api::models::LoginPrompt{} : own->second;
    Outcome connected = flow.ConnectDedicatedUserToIAM(outcome.iam.AccessToken);
    if (connected.error && connected.error->Is(sdk::terminal::kPasswordPromptNotSetUp)) {
      // Replaces the missing-user error, so that the check below reports why the prompt failed.
      outcome.error = connected.error;
    } else if (!connected.error && !connected.uaa.AccessToken.empty()) {
      // The connection made up for the failed exchange: the error is lifted and the new UAA token
      // joins the IAM token of the first attempt. If connecting failed otherwise, the first error
      // stands.
      outcome.error.reset();
      outcome.uaa = connected.uaa;
    }
  }
  // A hidden question that could not be set up asked nothing and sent nothing: it says why,
  // rather than that the credentials were refused.
  if (outcome.error && outcome.error->Is(sdk::terminal::kPasswordPromptNotSetUp)) {
    return Fail(*outcome.error);
  }
  // Attempts that failed have already printed their reason in DoAuthenticate, so the status
  // carries only a general message.
  if (outcome.error) return Fail(runtime::i18n::T("Unable to authenticate."));

  // All four values are written on every success, even if one token is empty, so those of an
  // earlier login are overwritten. This must precede the connection check below, which works from
  // the configuration.
  config.SetIAMToken(outcome.iam.Authorization());
  config.SetIAMRefreshToken(outcome.iam.RefreshToken);
  config.SetUAAToken(outcome.uaa.Authorization());
  config.SetUAARefreshToken(outcome.uaa.RefreshToken);
  ui.Ok();
  if (IsDedicatedUserConnectedToIAM(config)) {
    ui.Say(runtime::i18n::T("Connected to dedicated user {{.UAAUser}}",
                            {{"UAAUser", sdk::terminal::EntityNameColor(config.UserEmail())}}));
  }
  ui.Say("");
  return {};
}

}  // namespace zt::commands::root
