/*
 * Logs the user in and stores the result in the plug-in configuration. Without flags Run asks for
 * the kind of login and leads a dialogue; with flags it goes straight to the user name form or the
 * account form. A successful login ends in one of two finishers, one for a user name with a key
 * and one for an account with a token, which save the new settings and print them. The dialogues
 * ask for further factors after a refusal, while the flag forms take them from the command line.
 */
#include "infra_plugin/commands/sk/init.h"

#include <map>
#include <nlohmann/json.hpp>

#include "cmdline/app.h"
#include "infra_plugin/client/endpoint.h"
#include "infra_plugin/client/security_questions.h"
#include "infra_plugin/errors/errors.h"
#include "infra_plugin/i18n/i18n.h"
#include "sdk/plugin/plugin_context.h"
#include "sdk/terminal/ui.h"
#include "toolkit/format.h"
#include "toolkit/number.h"
#include "toolkit/url.h"

namespace zt::infra_plugin::commands::sk {
namespace {

using client::UVDToken;
using i18n::T;

// Run looks through these names to decide between flags and dialogue; a flag missing from the list
// would not keep the dialogue from starting when given alone.
constexpr const char* kFlagNames[] = {"a", "u", "p", "c", "q", "w", "s", "v", "t"};
// A secret of exactly this many bytes is taken for an API key, a shorter or longer one for a
// password.
constexpr std::size_t kAPIKeyLength = 64;
// RunTokenDialogue opens the factor dialogue for this error code alone; other failures are
// reported as they are.
constexpr std::string_view kMFARequired = "ZTNIM0400E";
// A fixed text, so the output does not show how long the stored secret is.
constexpr const char* kMasked = "******";

// Exit code 2 marks a refused login, while usage errors and failed saves in this command use 1.
Error AuthenticationFailed(const Error& failure) {
  return cmdline::NewExitError(T("Authentication failed.\n") + failure.message(), 2);
}

Error PhoneStartFailed(const Error& failure) {
  return cmdline::NewExitError(T("Failed to initialize phone authentication.\n") + failure.message(),
                               2);
}

// Carries no exit code of its own: RunTokenDialogue wraps the text with code 2, while
// PromptAccount returns it as it is.
Error NoUVDAccount() { return Error(T("No UVD account was found associated with your Qeltid.")); }

// The exception name a refusal of the infrastructure API begins with.
std::string ExceptionName(const Error& refusal) {
  const std::string& text = refusal.message();
  // Cuts at the first colon: "Name: details" gives "Name". Without a colon find returns npos and
  // substr keeps the whole text.
  return text.substr(0, text.find(':'));
}

bool IsSecondFactorName(std::string_view name) {
  return name == kTOTPRequired || name == kSecurityCodeRequired || name == kPhoneRequired;
}

bool IsRequirementName(std::string_view name) {
  return name == kSecurityQuestionRequired || IsSecondFactorName(name);
}

}  // namespace

// The first match wins. No match gives a default summary, which callers recognise by its empty
// Guid, so there is no failure to handle.
AccountSummary LoginAccount::LinkedAccount(std::string_view origin) const {
  for (const auto& linked : LinkedAccounts) {
    if (linked.Origin == origin) return linked;
  }
  return {};
}

// For name "Dev", ID "7" and linked ID "42" the text is "Dev (7) <-> 42", and without a link "Dev
// (7)". An empty ID gives an empty text, whatever the name.
std::string accountDisplayText(const std::string& name, const std::string& id,
                               const std::string& linked_id) {
  if (id.empty()) return "";
  if (!linked_id.empty()) return toolkit::Sprintf("%s (%s) <-> %s", name, id, linked_id);
  return toolkit::Sprintf("%s (%s)", name, id);
}

Status InitCommand::Run(cmdline::Context& context) {
  bool any_flag = false;
  for (const char* name : kFlagNames) any_flag = any_flag || context.IsSet(name);
  if (!any_flag) {
    auto single_sign_on = PromptSSO();
    if (!single_sign_on) return Fail(single_sign_on.error());
    return *single_sign_on ? RunTokenDialogue() : RunUserNameDialogue();
  }
  // Both -u and -p without -c select the user name form. Anything else goes to RunTokenFlags,
  // which also reports the bad combinations: -u alone, or -u and -p together with -c, end in its
  // usage error.
  if (context.IsSet("u") && context.IsSet("p") && !context.IsSet("c")) {
    return RunUserNameFlags(context);
  }
  return RunTokenFlags(context);
}

Status InitCommand::RunUserNameFlags(cmdline::Context& context) {
  std::string endpoint = context.String("a");
  if (endpoint.empty()) endpoint = client::GetSKApiEndPoint(Context, false);
  const std::string user = context.String("u");
  const std::string password = context.String("p");
  // Tested before the factor flags, because a login by API key uses none of them: -q, -w, -s, -v
  // and -t are then ignored.
  if (password.size() == kAPIKeyLength) {
    return FinishAPIKeyLogin(endpoint, user,
                             UVDAuthRepo.AuthenticateSKWithAPIKey(endpoint, user, password));
  }
  // A question counts when both its ID and its answer are given; one alone is as good as none.
  const bool question = context.IsSet("q") && context.IsSet("w");
  const std::string code = context.String("s");
  const std::string vendor = context.String("v");
  const std::string token = context.String("t");
  Result<std::string> key;
  // The order of the branches matters. The combined form is tested first, since a question with a
  // code, token or vendor would otherwise be caught by the next branch and sent without the second
  // factor.
  if (question && (context.IsSet("s") || context.IsSet("t") || context.IsSet("v"))) {
    key = UVDAuthRepo.AuthenticateSKWithMFA(endpoint, user, password, context.Int64("q"),
                                            context.String("w"), code, token, vendor);
  } else if (question) {
    key = UVDAuthRepo.AuthenticateSKWithPasswordAndSecurityQuestion(
        endpoint, user, password, context.Int64("q"), context.String("w"));
  } else if (context.IsSet("s") && vendor == client::kVendorTOTP) {
    key = UVDAuthRepo.AuthenticateSKWith2FATOTP(endpoint, user, password, code);
  } else if (context.IsSet("s") && vendor == client::kVendorVerisign) {
    key = UVDAuthRepo.AuthenticateSKWith2FAVerisign(endpoint, user, password, code);
  } else if (vendor == client::kVendorPhone && !context.IsSet("t")) {
    // First half of the phone login: the authentication is started, its token is printed and the
    // run ends with nothing saved. A second run with -t takes the next branch and finishes.
    auto started = UVDAuthRepo.InitSKPhoneAuthentication(endpoint, user, password);
    if (!started) return Fail(PhoneStartFailed(started.error()));
    UI.Say(*started);
    // The second run needs the user name and the password again, besides the token.
    UI.Say(T("Run command '{{.CommandName}} sk init -a {{.APIEndpoint}} -u {{.User}} -p PASSWORD "
             "-v PHONE_FACTOR -t {{.TOKEN}}' after phone authentication is completed.",
             {{"CommandName", Context.CLIName()},
              {"APIEndpoint", endpoint},
              {"User", user},
              {"TOKEN", *started}}));
    return {};
  } else if (vendor == client::kVendorPhone) {
    key = UVDAuthRepo.AuthenticateSKWith2FAPhoneFactor(endpoint, user, password, token);
  } else {
    key = UVDAuthRepo.AuthenticateSKWithPassword(endpoint, user, password);
  }
  return FinishAPIKeyLogin(endpoint, user, key);
}

Status InitCommand::RunTokenFlags(cmdline::Context& context) {
  if (!context.IsSet("c") || context.IsSet("u") || context.IsSet("p")) {
    return Fail(cmdline::NewExitError(
        T("Incorrect usage: either [-c ACCOUNT_ID] or [-u USER_NAME -p PASSWORD_OR_APIKEY] is "
          "required, cannot specify both."),
        1));
  }
  std::string endpoint = context.String("a");
  if (endpoint.empty()) endpoint = client::GetSKApiEndPoint(Context, true);
  const std::int64_t account = context.Int64("c");
  // Catches an explicit zero, as -c itself is known to be set here.
  if (account == 0) {
    return Fail(cmdline::NewExitError(T("Incorrect usage: [-c ACCOUNT_ID] is required."), 1));
  }
  const bool question = context.IsSet("q") && context.IsSet("w");
  const std::string code = context.String("s");
  const std::string vendor = context.String("v");
  const std::string token = context.String("t");
  Result<UVDToken> uvd_token;
  // The branches mirror those of RunUserNameFlags and depend on the same order, so a new factor or
  // vendor has to be added to both.
  if (question && (context.IsSet("s") || context.IsSet("t") || context.IsSet("v"))) {
    uvd_token = UVDAuthRepo.AuthenticateIAMWithMFA(account, context.Int64("q"),
                                                   context.String("w"), code, token, vendor);
  } else if (question) {
    uvd_token = UVDAuthRepo.AuthenticateIAMWith2FASecurityQuestion(account, context.Int64("q"),
                                                                   context.String("w"));
  } else if (context.IsSet("s") && vendor == client::kVendorTOTP) {
    uvd_token = UVDAuthRepo.AuthenticateIAMWith2FATOTP(account, code);
  } else if (context.IsSet("s") && vendor == client::kVendorVerisign) {
    uvd_token = UVDAuthRepo.AuthenticateIAMWith2FAVerisign(account, code);
  } else if (vendor == client::kVendorPhone && !context.IsSet("t")) {
    auto started = UVDAuthRepo.InitIAMPhoneAuthentication(account);
    if (!started) return Fail(PhoneStartFailed(started.error()));
    UI.Say(started->Token);
    UI.Say(T("Run command '{{.CommandName}} sk init -a {{.APIEndpoint}} -c {{.ACCOUNT}} -v "
             "PHONE_FACTOR -t {{.TOKEN}}' after phone authentication is completed.",
             {{"CommandName", Context.CLIName()},
              {"APIEndpoint", endpoint},
              {"ACCOUNT", account},
              {"TOKEN", started->Token}}));
    return {};
  } else if (vendor == client::kVendorPhone) {
    uvd_token = UVDAuthRepo.AuthenticateIAMWith2FAPhoneFactor(account, token);
  } else {
    uvd_token = UVDAuthRepo.AuthenticateIAMWithIAMToken(account);
  }
  return FinishTokenLogin(endpoint, account, uvd_token);
}

Status InitCommand::RunUserNameDialogue() {
  const std::string endpoint = PromptAPIEndPoint(false);
  std::string stored_user = Context.PluginConfig().GetString("SkarnethUsername").value_or("");
  auto typed_user = UI.Ask(T("Username: [{{.ExistingUserName}}]", {{"ExistingUserName", stored_user}}));
  // A blank answer and a failed prompt both keep the stored name shown in the brackets.
  std::string user = typed_user && !typed_user->empty() ? *typed_user : stored_user;
  // Nothing typed and nothing stored ends the run with a hint and a success status, before a login
  // is tried.
  if (user.empty()) {
    UI.Say(T("Please input username."));
    return {};
  }
  std::string stored_key = Context.PluginConfig().GetString("SkarnethApiKey").value_or("");
  auto typed_secret = UI.AskForPassword(T("API key or password:"));
  // A blank answer falls back to the stored API key, which then passes through the same length
  // test as typed text.
  std::string secret = typed_secret && !typed_secret->empty() ? *typed_secret : stored_key;
  if (secret.empty()) {
    UI.Say(T("Please input password or API key."));
    return {};
  }
  if (secret.size() == kAPIKeyLength) {
    return FinishAPIKeyLogin(endpoint, user,
                             UVDAuthRepo.AuthenticateSKWithAPIKey(endpoint, user, secret));
  }
  auto key = UVDAuthRepo.AuthenticateSKWithPassword(endpoint, user, secret);
  // The plain password is tried first. A refusal whose text begins with a known requirement starts
  // the factor dialogue; other failures stay in key for the finisher to report.
  if (!key) {
    std::string name = ExceptionName(key.error());
    if (IsRequirementName(name)) key = SKMultiFactorAuthentication(name, endpoint, user, secret);
  }
  return FinishAPIKeyLogin(endpoint, user, key);
}

Status InitCommand::RunTokenDialogue() {
  // Tested before the prompts, so a user who is not logged in is not questioned first.
  if (!Context.IsLoggedIn() || !Context.HasAPIEndpoint() || Context.IAMToken().empty()) {
    return Fail(cmdline::NewExitError(errors::ErrLoginRequired().message(), 1));
  }
  const std::string endpoint = PromptAPIEndPoint(true);
  auto chosen = PromptAccount();
  if (!chosen) return Fail(chosen.error());
  // PromptAccount gives an empty account when the chosen label is unknown; the run then ends
  // quietly with the configuration untouched.
  if (chosen->Guid.empty()) return {};
  std::string number_text;
  // An account of origin "UVD" carries the number itself; one of origin "BSS" has it in its linked
  // account. Another origin leaves the text empty and fails below.
  if (chosen->Origin == "UVD") {
    number_text = chosen->Guid;
  } else if (chosen->Origin == "BSS") {
    number_text = chosen->LinkedAccount("UVD").Guid;
  }
  // An identifier that is no decimal number names no infrastructure account either.
  auto number = toolkit::ParseInt64(number_text);
  if (number_text.empty() || !number) {
    return Fail(cmdline::NewExitError(NoUVDAccount().message(), 2));
  }
  UI.Say(T("Setting account to: {{.AccountId}}", {{"AccountId", *number}}));
  auto token = UVDAuthRepo.AuthenticateIAMWithIAMToken(*number);
  if (!token) {
    const errors::UVDError* refusal = errors::AsUVDError(token.error());
    if (refusal != nullptr && refusal->ErrorCode == kMFARequired) {
      // The refusal pointer comes from the error inside token, which this assignment replaces. The
      // code is passed by value, so the callee works on its own copy.
      token = IAMMultiFactorAuthentication(refusal->Requirements.ErrorCode, *number);
    }
  }
  return FinishTokenLogin(endpoint, *number, token);
}

// The order is authenticate, save, report: OK appears after the save has succeeded, and the table
// is read back from the configuration rather than from the arguments.
Status InitCommand::FinishAPIKeyLogin(const std::string& endpoint, const std::string& user,
                                      const Result<std::string>& key) {
  if (!key) return Fail(AuthenticationFailed(key.error()));
  if (auto saved = SaveAPIKeyConfiguration(endpoint, user, *key); !saved) {
    return Fail(cmdline::NewExitError(saved.error().message(), 1));
  }
  UI.Ok();
  ShowConfiguration(false);
  return {};
}

Status InitCommand::FinishTokenLogin(const std::string& endpoint, std::int64_t account,
                                     const Result<UVDToken>& token) {
  if (!token) return Fail(AuthenticationFailed(token.error()));
  if (auto saved = SaveTokenConfiguration(endpoint, account, *token); !saved) {
    return Fail(cmdline::NewExitError(saved.error().message(), 1));
  }
  UI.Ok();
  ShowConfiguration(true);
  return {};
}

Result<bool> InitCommand::PromptSSO() {
  // The translated labels are kept in variables because the answer comes back as label text and is
  // compared with them below.
  const std::string user_name_login = T("Login with Skarneth user name and password/API key");
  const std::string single_sign_on = T("Use Zantrel Single-Sign-On");
  sdk::terminal::PromptOptions options;
  options.hide_default = true;
  std::string chosen;
  auto resolved = UI.ChoicesPrompt(T("Choose how to configure Skarneth authentication: "),
                                   {user_name_login, single_sign_on}, options)
                      .Resolve(&chosen);
  if (!resolved) return Fail(resolved.error());
  if (chosen == user_name_login) return false;
  if (chosen == single_sign_on) return true;
  return Fail(T("Please choose how to configure Skarneth authentication"));
}

std::string InitCommand::PromptAPIEndPoint(bool token_login) {
  const std::string default_endpoint = client::GetSKApiEndPoint(Context, token_login);
  sdk::terminal::PromptOptions options;
  options.hide_default = true;
  options.validate_func = [](std::string_view answer) -> Status {
    if (toolkit::ParseUrl(answer)) return {};
    return Fail(T("{{.Input}} is not a valid URL. Please input again.",
                  {{"Input", std::string(answer)}}));
  };
  std::string answer;
  auto resolved =
      UI.Prompt(T("API endpoint URL: [{{.APIEndpoint}}]", {{"APIEndpoint", default_endpoint}}),
                options)
          .Resolve(&answer);
  // A failed prompt is no error here: it yields the default, like an empty answer, so callers need
  // no failure path.
  if (!resolved || answer.empty()) return default_endpoint;
  return answer;
}

Status InitCommand::SaveAPIKeyConfiguration(const std::string& endpoint, const std::string& user,
                                            const std::string& api_key) {
  // The second list names the settings of the token login, so both kinds are dealt with in one
  // Update call rather than in two steps that could stop halfway.
  return Context.PluginConfig().Update({{"SkarnethApiEndpoint", nlohmann::json(endpoint)},
                                        {"SkarnethUsername", nlohmann::json(user)},
                                        {"SkarnethApiKey", nlohmann::json(api_key)}},
                                       {"uvd_account_id", "uvd_user_id", "uvd_token"});
}

Status InitCommand::SaveTokenConfiguration(const std::string& endpoint, std::int64_t account,
                                           const UVDToken& token) {
  // The mirror image of SaveAPIKeyConfiguration: a setting that belongs to one kind of login must
  // stand in the second list of the other. The numbers are stored as decimal text.
  return Context.PluginConfig().Update(
      {{"SkarnethApiEndpoint", nlohmann::json(endpoint)},
       {"uvd_account_id", nlohmann::json(std::to_string(account))},
       {"uvd_user_id", nlohmann::json(std::to_string(token.UserId))},
       {"uvd_token", nlohmann::json(token.Token)}},
      {"SkarnethUsername", "SkarnethApiKey"});
}

// Goes through at most two steps: the security question, then one code or phone factor. When the
// question alone is refused with a second factor's name, the lower branches send question and
// factor together. When a second factor is named from the start, they send that factor without a
// question.
Result<std::string> InitCommand::SKMultiFactorAuthentication(std::string name,
                                                             const std::string& endpoint,
                                                             const std::string& user,
                                                             const std::string& password) {
  bool combined = false;
  std::int64_t question_id = 0;
  std::string answer;
  // Starts as a failure with the requirement's name, so a name that no branch handles comes back
  // as an error.
  Result<std::string> result = Fail(name);
  if (name == kSecurityQuestionRequired) {
    std::tie(question_id, answer) = PromptSecurityQuestion();
    result = UVDAuthRepo.AuthenticateSKWithPasswordAndSecurityQuestion(endpoint, user, password,
                                                                       question_id, answer);
    // On success name keeps its value, which no branch below matches, so the key is returned at
    // once.
    if (!result) {
      name = ExceptionName(result.error());
      // Set when a second factor must be added to the answer just given. Otherwise name matches no
      // branch below and the question's own error is returned.
      combined = IsSecondFactorName(name);
    }
  }
  if (name == kTOTPRequired || name == kSecurityCodeRequired) {
    const bool totp = name == kTOTPRequired;
    std::string code = PromptSecurityCode(totp ? T("Time-based One Time Password") : T("VERISIGN"));
    if (combined) {
      result = UVDAuthRepo.AuthenticateSKWithMFA(
          endpoint, user, password, question_id, answer, code, "",
          std::string(totp ? client::kVendorTOTP : client::kVendorVerisign));
    } else {
      result = totp ? UVDAuthRepo.AuthenticateSKWith2FATOTP(endpoint, user, password, code)
                    : UVDAuthRepo.AuthenticateSKWith2FAVerisign(endpoint, user, password, code);
    }
  } else if (name == kPhoneRequired) {
    auto token = UVDAuthRepo.InitSKPhoneAuthentication(endpoint, user, password);
    if (!token) return Fail(token.error());
    // The token is issued before the user confirms and used afterwards, so the start, the wait and
    // the final call must stay in this order.
    PromptPhoneAuthentication();
    result = combined ? UVDAuthRepo.AuthenticateSKWithMFA(endpoint, user, password, question_id,
                                                          answer, "", *token,
                                                          std::string(client::kVendorPhone))
                      : UVDAuthRepo.AuthenticateSKWith2FAPhoneFactor(endpoint, user, password,
                                                                     *token);
  }
  return result;
}

// Runs the same two steps as SKMultiFactorAuthentication, but reads the missing factor from the
// error's Requirements instead of from the start of its text.
Result<UVDToken> InitCommand::IAMMultiFactorAuthentication(std::string code, std::int64_t account) {
  bool combined = false;
  std::int64_t question_id = 0;
  std::string answer;
  Result<UVDToken> result = Fail(code);
  if (code == kSecurityQuestionRequired) {
    std::tie(question_id, answer) = PromptSecurityQuestion();
    result = UVDAuthRepo.AuthenticateIAMWith2FASecurityQuestion(account, question_id, answer);
    if (!result) {
      // Only the identity service's own refusal names what is missing.
      if (const errors::UVDError* refusal = errors::AsUVDError(result.error())) {
        code = refusal->Requirements.ErrorCode;
        // Set for any UVDError, even one that names no second factor; in that case no branch below
        // runs and the refusal is returned unchanged.
        combined = true;
      }
    }
  }
  if (code == kTOTPRequired || code == kSecurityCodeRequired) {
    const bool totp = code == kTOTPRequired;
    std::string security_code =
        PromptSecurityCode(totp ? T("Time-based One Time Password") : T("VERISIGN"));
    if (combined) {
      result = UVDAuthRepo.AuthenticateIAMWithMFA(
          account, question_id, answer, security_code, "",
          std::string(totp ? client::kVendorTOTP : client::kVendorVerisign));
    } else {
      result = totp ? UVDAuthRepo.AuthenticateIAMWith2FATOTP(account, security_code)
                    : UVDAuthRepo.AuthenticateIAMWith2FAVerisign(account, security_code);
    }
  } else if (code == kPhoneRequired) {
    auto token = UVDAuthRepo.InitIAMPhoneAuthentication(account);
    if (!token) return Fail(token.error());
    PromptPhoneAuthentication();
    result = combined ? UVDAuthRepo.AuthenticateIAMWithMFA(account, question_id, answer, "",
                                                           token->Token,
                                                           std::string(client::kVendorPhone))
                      : UVDAuthRepo.AuthenticateIAMWith2FAPhoneFactor(account, token->Token);
  }
  return result;
}

std::pair<std::int64_t, std::string> InitCommand::PromptSecurityQuestion() {
  const auto& questions = client::SecurityQuestions();
  std::vector<std::string> choices;
  for (const auto& [text, id] : questions) choices.push_back(text);
  sdk::terminal::PromptOptions options;
  options.required = true;
  options.no_loop = true;
  std::string chosen;
  // Zero stands for no question: it remains when the prompt fails or the chosen text is not in the
  // map.
  std::int64_t question_id = 0;
  if (UI.ChoicesPrompt(T("You have additional security features enabled on your account. Select "
                         "a security question:"),
                       choices, options)
          .Resolve(&chosen)) {
    auto found = questions.find(chosen);
    if (found != questions.end()) question_id = found->second;
  }
  std::string answer;
  if (!UI.Prompt(T("Input security question answer:"), options).Resolve(&answer)) answer.clear();
  return {question_id, answer};
}

std::string InitCommand::PromptSecurityCode(const std::string& kind_label) {
  sdk::terminal::PromptOptions options;
  options.required = true;
  options.validate_func = [](std::string_view answer) -> Status {
    // The validator turns down empty input, but a prompt that fails still gives an empty code,
    // which the callers pass on unchanged.
    if (answer.empty()) return Fail(T("security code cannot be empty. Input again."));
    return {};
  };
  std::string code;
  if (!UI.Prompt(T("You have additional security features enabled on your account. {{.AuthType}} "
                   "authentication is required to log in with this user.\nInput security code "
                   "provided by security vendor: ",
                   {{"AuthType", kind_label}}),
                 options)
           .Resolve(&code)) {
    code.clear();
  }
  return code;
}

void InitCommand::PromptPhoneAuthentication() {
  sdk::terminal::PromptOptions options;
  options.required = true;
  options.no_loop = true;
  std::string line;
  // Any line ends the wait, an empty one and closed input included.
  (void)UI.Prompt(T("You have additional security features enabled on your account. Phone-based "
                    "authentication is required to log in with this user.\nPress Enter after "
                    "phone authentication is completed"),
                  options)
      .Resolve(&line);
}

Result<LoginAccount> InitCommand::PromptAccount() {
  auto accounts = AccountRepo.V1Accounts();
  if (!accounts) return Fail(accounts.error());
  std::vector<LoginAccount> candidates;
  for (const auto& account : *accounts) {
    // Keeps accounts that can supply an infrastructure number: "UVD" ones directly, "BSS" ones if
    // they have a linked "UVD" account. RunTokenDialogue makes the same distinction when it reads
    // the number.
    if (account.Origin == "UVD" ||
        (account.Origin == "BSS" && !account.LinkedAccount("UVD").Guid.empty())) {
      candidates.push_back(account);
    }
  }
  if (candidates.empty()) return Fail(NoUVDAccount());
  if (candidates.size() == 1) return candidates.front();
  std::vector<std::string> labels;
  std::map<std::string, LoginAccount> by_label;
  for (const auto& candidate : candidates) {
    std::string label = accountDisplayText(candidate.Name, candidate.Guid,
                                           candidate.LinkedAccount("UVD").Guid);
    labels.push_back(label);
    // The prompt returns a label, so this map leads back from text to account. The label contains
    // the ID, which keeps accounts of the same name apart.
    by_label[label] = candidate;
  }
  sdk::terminal::PromptOptions options;
  options.required = true;
  options.hide_default = true;
  std::string chosen;
  auto resolved = UI.ChoicesPrompt(T("Select an UVD account: "), labels, options).Resolve(&chosen);
  if (!resolved) return Fail(resolved.error());
  auto found = by_label.find(chosen);
  if (found == by_label.end()) return LoginAccount{};
  return found->second;
}

void InitCommand::ShowConfiguration(bool single_sign_on) {
  auto& settings = Context.PluginConfig();
  auto text = [&](const char* key) { return settings.GetString(key).value_or(""); };
  auto number = [&](const char* key) {
    std::int64_t value = settings.GetInt(key).value_or(0);
    // Zero stands for a missing ID and is shown as an empty cell rather than as a number.
    return value == 0 ? std::string() : std::to_string(value);
  };
  auto masked = [&](const char* key) { return text(key).empty() ? "" : kMasked; };
  auto table = UI.Table({"", ""});
  table->Add({T("API endpoint:"), text("SkarnethApiEndpoint")});
  if (single_sign_on) {
    table->Add({T("Account ID:"), number("uvd_account_id")});
    table->Add({T("User ID:"), number("uvd_user_id")});
    table->Add({T("UVD token:"), masked("uvd_token")});
  } else {
    table->Add({T("User name:"), text("SkarnethUsername")});
    table->Add({T("API key:"), masked("SkarnethApiKey")});
  }
  table->Print();
}

}  // namespace zt::infra_plugin::commands::sk
