/*
 * Carries a login from endpoint to target, each step relying on what the one before left in the
 * shared configuration. The old session is cleared, an endpoint is settled from the flag, the
 * saved value, a region menu or a typed answer, and only then are credentials tried. The account
 * step reads the IAM token that authentication has just stored, so these two cannot change places.
 * Errors travel back as Status values, and the user may skip the account menu without failing the
 * login.
 */
#include "commands/root/login.h"

#include "api/repositories/account_repository.h"
#include "api/repositories/region_repository.h"
#include "api/repositories/repository_locator.h"
#include "commands/root/api.h"
#include "commands/root/login_auth.h"
#include "commands/root/target_display.h"
#include "commands/root/version_check.h"
#include "commands/shared_services.h"
#include "platform/env.h"
#include "runtime/i18n/i18n.h"
#include "sdk/configuration/core_config/repository.h"
#include "sdk/configuration/core_config/token_info.h"
#include "sdk/terminal/color.h"
#include "sdk/terminal/ui.h"

namespace zt::commands::root {
namespace {

using sdk::terminal::EntityNameColor;

// The address and its SSL choice travel together, because a saved address brings its saved SSL
// setting with it while an address from the flag, the menu or the keyboard uses the flag alone.
struct Endpoint {
  std::string endpoint;
  bool skip_ssl_validation = false;
};

// Built on each call, since translating and colouring the text happen at run time and cannot be
// part of the constexpr definition below.
std::string Usage() {
  std::string usage = runtime::i18n::T(
      "${COMMAND_NAME} login [-a API_ENDPOINT] [--sso] [-u USERNAME] [-p PASSWORD] [--apikey KEY "
      "| @KEY_FILE] [--no-iam] [-c ACCOUNT_ID] [-o ORG] [-s SPACE]\n\n");
  usage += sdk::terminal::WarningColor(runtime::i18n::T(
      "WARNING:\n   Providing your password as a command line option is not recommended\n   Your "
      "password might be visible to others and might be recorded in your shell history\n\n"));
  usage += runtime::i18n::T(
      "EXAMPLE:\n"
      "   ${COMMAND_NAME} login\n"
      "         Omit username and password to login interactively, ${COMMAND_NAME} will prompt "
      "for both\n"
      "   ${COMMAND_NAME} login -u dev@example.com -p Vq7mK2zT\n"
      "         Specify username and password as arguments\n"
      "   ${COMMAND_NAME} login -u dev@example.com -p \"my password\"\n"
      "         Use quotation marks (\") around passwords that have spaces\n"
      "   ${COMMAND_NAME} login -u dev@example.com -p \"\\\"password\\\"\"\n"
      "         Use backslash (\\) to escape quotation marks if they are used in the password\n"
      "   ${COMMAND_NAME} login --apikey Q9hR4_tGmVwLp2Ks8Y-Yd8cN-3xJuZe6Ho5WiFa2TbXgL\n"
      "         Use an API key to log in\n"
      "   ${COMMAND_NAME} login --apikey @my_key_file\n"
      "         Use a key file to log in\n"
      "   ZANTREL_API_KEY=YOUR_API_KEY_VALUE ${COMMAND_NAME} login\n"
      "         If environment variable 'ZANTREL_API_KEY' is set, login with the API key value "
      "specificed by it\n"
      "   ${COMMAND_NAME} login --sso\n"
      "         Request that ${COMMAND_NAME} provide a URL to obtain a one-time password to log "
      "in\n");
  return usage;
}

class Login final : public Command {
 public:
  explicit Login(SharedServices& services) : services_(services) {}

  Status Run(cmdline::Context& context) override {
    auto& config = services_.Config();
    // Comes before any step that can fail, so a login that stops at the endpoint has already
    // dropped the earlier session.
    config.ClearSession();
    auto endpoint = decideEndpoint(context);
    if (!endpoint) return Fail(endpoint.error());
    if (auto status = SetAPIEndpoint(services_, endpoint->endpoint, endpoint->skip_ssl_validation);
        !status) {
      return status;
    }
    // Held back instead of returned at once, so that a failed login still reaches the two calls
    // below. The result of the version check is discarded and cannot turn a good login into a
    // failed one.
    Status result = loginAfterEndpoint(context);
    ShowConfiguration(services_.UI(), config);
    (void)CheckCLIVersion(config, services_.UI(), services_.Locator().CLIInfoRepository());
    return result;
  }

 private:
  Status loginAfterEndpoint(cmdline::Context& context) {
    auto& locator = services_.Locator();
    // Keeps "not given" apart from "given but empty". For example, -u "" yields a present, empty
    // user name, which makes Authenticate ask for a name rather than turn to the API key in the
    // environment.
    auto optional = [&](const char* name) -> std::optional<std::string> {
      if (!context.IsSet(name)) return std::nullopt;
      return context.String(name);
    };
    Credentials credentials{optional("apikey"), context.Bool("sso"), optional("u"), optional("p"),
                            context.Bool("no-iam")};
    // This local must live through the whole of Authenticate, which keeps a reference to it while
    // it prompts.
    AuthServices auth{services_.UI(),
                      services_.Config(),
                      locator.LoginRepository(),
                      locator.UAARepository(),
                      locator.IAMRepositoryFactory(),
                      [](std::string_view name) { return platform::GetEnv(name); }};
    if (auto status = Authenticate(auth, credentials); !status) return status;

    Target target(services_.UI(), services_.Config(),
                  Target::Repositories{
                      .account = &locator.AccountRepository(),
                      .iam_factory = &locator.IAMRepositoryFactory(),
                      .resource_group = &locator.ResourceGroupRepository(),
                      .org = &locator.OrgRepository(),
                      .quota = &locator.QuotaRepository(),
                      .space = &locator.SpaceRepository(),
                  });
    if (auto status = setAccount(context, target); !status) return status;
    // The space is looked at only inside this branch, so -s without -o has no effect. The
    // organisation is set first, and a failure there leaves the space untouched.
    if (context.IsSet("o")) {
      if (auto status = target.SetOrganization(context.String("o")); !status) return status;
      if (context.IsSet("s")) {
        if (auto status = target.SetSpace(context.String("s")); !status) return status;
      }
    }
    return {};
  }

  // Tries the sources in order and stops at the first address found: the -a flag, the saved
  // endpoint, a public region, then free text. Only the first two are echoed to the user.
  Result<Endpoint> decideEndpoint(cmdline::Context& context) {
    auto& config = services_.Config();
    auto& ui = services_.UI();
    Endpoint result{context.String("a"), context.Bool("skip-ssl-validation")};
    if (result.endpoint.empty()) {
      result.endpoint = config.APIEndpoint();
      // The saved setting can only add to the flag: if either one disables validation, it is
      // disabled. With -a given, this branch is not entered and the saved setting plays no part.
      result.skip_ssl_validation = result.skip_ssl_validation || config.IsSSLDisabled();
    }
    if (!result.endpoint.empty()) {
      ui.Say(runtime::i18n::T("API endpoint: {{.Endpoint}}",
                              {{"Endpoint", EntityNameColor(result.endpoint)}}));
      return result;
    }
    auto regions = services_.Locator().RegionRepository().PublicRegions();
    if (!regions) {
      return Fail(runtime::i18n::T("Could not retrieve api endpoints for public regions.\n") +
                  regions.error().message());
    }
    if (!regions->empty()) {
      auto chosen = promptForAPIEndpoint(*regions);
      if (!chosen) return Fail(chosen.error());
      // Stays empty when the user picked the entry for a different endpoint, which leads on to the
      // typed question below, just as an empty region list does.
      result.endpoint = *chosen;
    }
    if (result.endpoint.empty()) {
      ui.Say("");
      auto answer = ui.Ask(runtime::i18n::T("API endpoint"));
      if (!answer) return Fail(answer.error());
      result.endpoint = *answer;
    }
    return result;
  }

  // Returns the address of the chosen region, or an empty string when the user wants to type one.
  // An error means the menu itself failed.
  Result<std::string> promptForAPIEndpoint(const std::vector<api::models::Region>& regions) {
    auto& ui = services_.UI();
    std::vector<std::string> choices;
    for (const auto& region : regions) {
      choices.push_back(EntityNameColor(region.Name) + " - " + region.APIEndpoint);
    }
    choices.push_back(runtime::i18n::T("Enter a different API endpoint"));
    ui.Say("");
    std::string chosen;
    auto status = ui.ChoicesPrompt(runtime::i18n::T("Select an API endpoint:"), choices,
                                   RequiredHiddenDefault())
                      .Resolve(&chosen);
    if (!status) return Fail(status.error());
    // The menu gives back the text of an entry, so it is compared with the coloured texts and not
    // with region names. The loop covers regions only: with three regions there are four choices,
    // and choice 3, the manual one, matches nothing and falls through to the empty string.
    for (std::size_t i = 0; i < regions.size(); ++i) {
      if (choices[i] == chosen) return regions[i].APIEndpoint;
    }
    return std::string();
  }

  // Settles the account before any organisation is set. A known ID is targeted directly; otherwise
  // the user picks from a list. Finding no accounts, or skipping the menu, counts as success with
  // no account targeted.
  Status setAccount(cmdline::Context& context, Target& target) {
    auto& config = services_.Config();
    // The -c flag outranks the account named in the stored IAM token. An empty -c is treated like
    // an unknown account and does not fall back to the token.
    std::string account_id =
        context.IsSet("c") ? context.String("c")
                           : core_config::NewIAMTokenInfo(config.IAMToken()).Accounts.AccountID;
    if (!account_id.empty()) {
      if (auto status = target.SetAccount(account_id); !status) return status;
    } else {
      // With an organisation named and no account known, the menu is skipped, and so is the
      // default resource group.
      if (context.IsSet("o")) return {};
      auto accounts = getAccounts();
      if (!accounts) return Fail(accounts.error());
      if (accounts->empty()) return {};
      auto chosen = promptForAccount(*accounts);
      if (!chosen) return Fail(chosen.error());
      // An empty GUID is how promptForAccount reports that the user pressed enter to skip.
      if (chosen->GUID.empty()) {
        services_.UI().Say("");
        return {};
      }
      if (auto status = target.DoSetAccount(*chosen); !status) return status;
    }
    // Reached only once an account has been targeted; the early returns above leave the resource
    // group alone.
    return target.SetDefaultResourceGroup();
  }

  // Reads one of two account services, chosen from the configuration, and converts either reply to
  // the same Account type so that the menu need not know the source.
  Result<std::vector<Account>> getAccounts() {
    auto& config = services_.Config();
    auto& repo = services_.Locator().AccountRepository();
    std::vector<Account> accounts;
    if (ShouldQueryV1Account(config)) {
      auto listed = repo.V1AccountsOfOrigin("BSS");
      if (!listed) return Fail(listed.error());
      for (const auto& account : *listed) accounts.push_back(GetAccountFromV1Account(account));
    } else {
      auto listed = repo.V2Accounts();
      if (!listed) return Fail(listed.error());
      for (const auto& account : *listed) accounts.push_back(GetAccountFromV2Account(account));
    }
    PutOwnerFirst(accounts, config.Username());
    return accounts;
  }

  // The menu returns text, so the map leads from the shown text back to the account. Skipping
  // gives a default Account, which setAccount recognises by its empty GUID.
  Result<Account> promptForAccount(const std::vector<Account>& accounts) {
    std::vector<std::string> choices;
    std::map<std::string, Account> by_text;
    for (const auto& account : accounts) {
      std::string text = AccountDisplayText(account.Name, account.GUID, account.LinkedUVDAccountID);
      choices.push_back(text);
      by_text[text] = account;  // the later of two equal texts wins
    }
    std::string chosen;
    auto status =
        services_.UI()
            .ChoicesPrompt(runtime::i18n::T("Select an account (or press enter to skip):"), choices,
                           HiddenDefault())
            .Resolve(&chosen);
    if (!status) return Fail(status.error());
    if (chosen.empty()) return Account{};
    return by_text[chosen];
  }

  SharedServices& services_;
};

}  // namespace

// Compares the name with OwnerUserID and moves only the first match. The displaced account takes
// the owner's old place: with the owner third, A B C D becomes C B A D. Without a match the order
// stays as it was.
void PutOwnerFirst(std::vector<Account>& accounts, const std::string& username) {
  if (accounts.size() < 2) return;
  for (std::size_t i = 0; i < accounts.size(); ++i) {
    if (accounts[i].OwnerUserID == username) {
      std::swap(accounts[0], accounts[i]);
      return;
    }
  }
}

// The names must match the strings that the command passes to IsSet, String and Bool, since those
// lookups go by text.
constexpr runtime::command_registry::FlagDefinition kLoginFlags[] = {
    {.Name = "a",
     .Kind = cmdline::FlagKind::kString,
     .Usage = "API endpoint (For example: https://api.DomainName)"},
    {.Name = "u", .Kind = cmdline::FlagKind::kString, .Usage = "Username"},
    {.Name = "p", .Kind = cmdline::FlagKind::kString, .Usage = "Password"},
    {.Name = "c", .Kind = cmdline::FlagKind::kString, .Usage = "Account ID"},
    {.Name = "o", .Kind = cmdline::FlagKind::kString, .Usage = "Org"},
    {.Name = "s", .Kind = cmdline::FlagKind::kString, .Usage = "Space"},
    {.Name = "apikey", .Kind = cmdline::FlagKind::kString, .Usage = "Key string or @KEY_FILE"},
    {.Name = "sso", .Kind = cmdline::FlagKind::kBool, .Usage = "Use a one-time password to log in"},
    {.Name = "no-iam",
     .Kind = cmdline::FlagKind::kBool,
     .Usage = "Force authenticating with login server instead of public IAM"},
    {.Name = "skip-ssl-validation",
     .Kind = cmdline::FlagKind::kBool,
     .Usage = "Bypass SSL validation of HTTP requests. This option is not recommended."},
};

// No requirements are listed; Run copes with a missing endpoint by offering regions or asking for
// an address.
constexpr CommandDefinition kLogin = {
    .Metadata = {.Name = "login",
                 .Description = "Log user in",
                 .MakeUsage = &Usage,
                 .Flags = kLoginFlags},
    .Make = &Make<Login>,
};

}  // namespace zt::commands::root
