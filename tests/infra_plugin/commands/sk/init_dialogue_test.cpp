// The login's dialogue by scripted input: the choice of login and endpoint, the user name
// and secret, both second-factor twins and the account choice.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>

#include "infra_plugin/client/endpoint.h"
#include "infra_plugin/commands/sk/init.h"
#include "infra_plugin/commands/sk/init_fixture.h"
#include "infra_plugin/metadata/command_table.h"
#include "infra_plugin/plugin.h"
#include "sdk/configuration/core_config/repository.h"
#include "sdk/plugin/plugin_context.h"
#include "sdk/terminal/input.h"
#include "support/scoped_env.h"
#include "support/temp_dir.h"

namespace zt::infra_plugin::commands::sk {
namespace init_dialogue_test {

using infra_plugin::testing::ApiRefusal;
using infra_plugin::testing::kApiKey64;
using infra_plugin::testing::UVDRefusal;
using nlohmann::json;
using zt::testing::ScopedEnv;
using Calls = std::vector<std::string>;

// Drives the login command in process by typed text. Tests script refusals into a fake login
// repository; Run then joins a console over the typed input, a table with the one command and the
// fakes, and keeps the output, the error text and the unread input. The recorded calls show which
// login was tried and with what. Settings and recorded calls last from one run to the next within
// a test, so a test can build on an earlier login, and clears the calls when it wants just those
// of the next run.
const std::string kRest = client::DefaultRestEndpoint();
// The endpoint a token login is expected to store after an empty answer to the endpoint question.
const std::string kMobile = client::DefaultMobileEndpoint();
// The first question of the sorted English list: "Last 4 digits of your SSN or other id
// number?".
constexpr int kFirstQuestionId = 107;

// The failing prompt returns this text and the test looks for the same text in the error output,
// so the two cannot drift apart.
constexpr char kPromptNotSetUp[] =
    "The API key or password prompt could not be set up: cannot start its watch: Too many open "
    "files";

// A console's UI whose password prompt cannot be set up; the rest as `inner` does it.
class PromptNotSetUpUI : public sdk::terminal::UI {
 public:
  // Keeps a reference, so the wrapped UI must outlive this one. In Run the console is declared
  // before the wrapper and is therefore destroyed after it.
  explicit PromptNotSetUpUI(sdk::terminal::UI& inner) : inner_(inner) {}
  Result<std::string> Ask(std::string_view message) override { return inner_.Ask(message); }
  using sdk::terminal::UI::AskForPassword;
  // As the console's: the question is not shown.
  Result<std::string> AskForPassword(std::string_view, sdk::terminal::Secret) override {
    // The failure carries a code besides its text. It differs from an empty answer, after which a
    // login goes on with the stored secret.
    return Fail(kPromptNotSetUp, sdk::terminal::kPasswordPromptNotSetUp);
  }
  sdk::terminal::Prompt ChoicesPrompt(std::string_view message, std::vector<std::string> choices,
                                      sdk::terminal::PromptOptions options) override {
    return inner_.ChoicesPrompt(message, std::move(choices), std::move(options));
  }
  Result<bool> Confirm(std::string_view message) override { return inner_.Confirm(message); }
  Result<bool> ConfirmWithDefault(bool default_value, std::string_view message) override {
    return inner_.ConfirmWithDefault(default_value, message);
  }
  void Failed(std::string_view message) override { inner_.Failed(message); }
  void Ok() override { inner_.Ok(); }
  sdk::terminal::Prompt Prompt(std::string_view message,
                               sdk::terminal::PromptOptions options) override {
    return inner_.Prompt(message, std::move(options));
  }
  void Say(std::string_view message) override { inner_.Say(message); }
  Result<int> SelectOne(const std::vector<std::string>& choices,
                        std::string_view message) override {
    return inner_.SelectOne(choices, message);
  }
  std::unique_ptr<sdk::terminal::Table> Table(std::vector<std::string> headers) override {
    return inner_.Table(std::move(headers));
  }
  void Warn(std::string_view message) override { inner_.Warn(message); }
  std::ostream& Writer() override { return inner_.Writer(); }

 private:
  sdk::terminal::UI& inner_;
};

// Gives each test its own temporary directory, config and plugin context, so that nothing stored
// by one test is seen by another. Within a test they are shared by all runs.
class InitDialogueTest : public ::testing::Test {
 protected:
  InitDialogueTest() {
    // The callback drops the errors it is given, so a config that could not be read or written
    // shows up only through a later expectation.
    config_ = sdk::configuration::core_config::NewCoreConfigFromPath(
        dir_.Path("cf/config.json"), dir_.Path("config.json"), [](const Error&) {});
    context_ = sdk::plugin::NewPluginContext(dir_.Path("plugins/skarneth"), *config_);
  }

  // Runs init with `typed` as its whole input and returns the exit code. Afterwards out_, err_ and
  // rest_ describe this run alone, while the settings and the calls recorded by repo_ and
  // accounts_ carry on from earlier runs. With prompt_not_set_up the console is wrapped so that
  // its password question fails.
  int Run(const std::string& typed, bool prompt_not_set_up = false) {
    // Without the reset, a search of the output could be satisfied by text of an earlier run.
    out_.str("");
    err_.str("");
    sdk::terminal::StringInput input(typed);
    auto console = sdk::terminal::NewUI(input, out_);
    // Empty unless the wrapper is wanted. Being declared here and not inside the branch, it lives
    // until Run returns, so `ui` stays valid during the command.
    std::optional<PromptNotSetUpUI> unwatched;
    sdk::terminal::UI* ui = console.get();
    if (prompt_not_set_up) ui = &unwatched.emplace(*console);
    Frame frame;
    frame.table = {metadata::InitCommandRecord()};
    frame.out = &out_;
    frame.err = &err_;
    // Works in two steps: the outer function gets the context and the UI, and returns the one that
    // gets the parsed command line. The inner one holds both by reference, so they must live until
    // the command has run.
    frame.action = [this](sdk::plugin::PluginContext& context, sdk::terminal::UI& ui) {
      return [this, &context, &ui](cmdline::Context& parsed) {
        return InitCommand(ui, context, repo_, accounts_).Run(parsed);
      };
    };
    ScopedEnv cli("ZANTREL_CLI", std::string("zt"));
    ScopedEnv ns("ZANTREL_PLUGIN_NAMESPACE", std::string("sk"));
    // No value is given here, so that an endpoint set in the environment of whoever runs the tests
    // does not change the default one offered.
    ScopedEnv endpoint("ENV_SK_API_ENDPOINT", std::nullopt);
    int code = RunCommandLine(*context_, {"init"}, *ui, frame);
    // What the command left unread. Where a test expects this to be empty, it proves that every
    // typed line was asked for.
    rest_ = std::string(input.rest());
    return code;
  }

  // Empty text becomes an empty object, because json::parse throws on it. A test can thus compare
  // with {} when no login has stored anything.
  json Settings() {
    std::string text = dir_.Read("plugins/skarneth/config.json");
    return text.empty() ? json::object() : json::parse(text);
  }
  // Puts an endpoint, a version and both tokens into the config, as the token login needs them.
  // Without this call that login ends with 1 and asks the user to log in first.
  void LogInToThePlatform() {
    config_->SetAPIEndpoint("https://api.zt.localhost");
    config_->SetAPIVersion("2.92.0");
    config_->SetIAMToken("Bearer iam-access");
    config_->SetUAAToken("bearer uaa-access");
  }
  // Counts the places where `text` starts in the output of the last run. The search goes on one
  // character after each hit, so overlapping hits count too: "aa" is found twice in "aaa".
  std::size_t Count(const std::string& text) {
    std::size_t count = 0;
    for (std::size_t at = out_.str().find(text); at != std::string::npos;
         at = out_.str().find(text, at + 1)) {
      ++count;
    }
    return count;
  }

  // The order of these members matters: config_ is created with paths under dir_, and context_ is
  // built from *config_. They are destroyed in reverse, the directory last of the three.
  zt::testing::TempDir dir_;
  std::unique_ptr<sdk::configuration::core_config::ReadWriter> config_;
  std::unique_ptr<sdk::plugin::PluginContext> context_;
  infra_plugin::testing::ScriptedAuthRepository repo_;
  infra_plugin::testing::ListedAccounts accounts_;
  std::ostringstream out_, err_;
  std::string rest_;
};

// The user-name dialogue: choice 1, the default endpoint, a user and a password.
std::string UserNameLogin(const std::string& more = "") { return "1\n\nu1\npw\n" + more; }

// Logs in twice. The second login answers nothing for user and secret and so depends on what the
// first one stored.
TEST_F(InitDialogueTest, UserNameLoginAsksEndpointUserAndSecret) {
  ASSERT_EQ(Run(UserNameLogin()), 0) << err_.str();
  EXPECT_EQ(repo_.calls, (Calls{"AuthenticateSKWithPassword(" + kRest + ",u1,pw)"}));
  EXPECT_NE(out_.str().find("Choose how to configure Skarneth authentication: \n"
                            "1. Login with Skarneth user name and password/API key\n"
                            "2. Use Zantrel Single-Sign-On\n"),
            std::string::npos)
      << out_.str();
  EXPECT_NE(out_.str().find("API endpoint URL: [" + kRest + "]"), std::string::npos);
  EXPECT_NE(out_.str().find("Username: []"), std::string::npos);
  EXPECT_NE(out_.str().find("API key or password:"), std::string::npos);
  // The setting holds an API key and not the typed "pw". The next login goes by this key.
  EXPECT_EQ(Settings()["SkarnethApiKey"], kApiKey64);

  // Enter at both questions logs in again with what is stored.
  repo_.calls.clear();
  // The lines are the choice, another endpoint, and an empty answer each for user and secret. The
  // endpoint typed here wins over the stored one.
  ASSERT_EQ(Run("1\nhttps://other/rest/v3\n\n\n"), 0);
  // The operation is now the one for an API key, though no secret was typed; the recorded call
  // shows the key as KEY64.
  EXPECT_EQ(repo_.calls, (Calls{"AuthenticateSKWithAPIKey(https://other/rest/v3,u1,KEY64)"}));
  EXPECT_NE(out_.str().find("Username: [u1]"), std::string::npos);
}

// Nothing is stored here, so an empty answer has no earlier value to fall back on. The command
// names what is missing and ends with 0, without a call and without a setting.
TEST_F(InitDialogueTest, MissingAnswersEndQuietly) {
  struct Case {
    std::string name, typed, said;
  };
  // In the first row the lines are the choice, the default endpoint and an empty user name, and
  // the command stops before asking for a secret. The second row gets one question further.
  const Case cases[] = {
      {"no user name", "1\n\n\n", "Please input username.\n"},
      {"no secret", "1\n\nu1\n\n", "Please input password or API key.\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Run(c.typed), 0);
    EXPECT_TRUE(out_.str().ends_with(c.said)) << out_.str();
  }
  EXPECT_TRUE(repo_.calls.empty());
  EXPECT_EQ(Settings(), json::object());
}

// A password prompt that could not be set up asked nothing: the login ends saying why,
// rather than going on with the stored secret as after an empty answer.
TEST_F(InitDialogueTest, APasswordPromptThatCannotBeSetUpEndsTheLoginSayingWhy) {
  // Stores a key first. Only with a secret to fall back on does the missing call below prove that
  // the command did not use it.
  ASSERT_EQ(Run(UserNameLogin()), 0) << err_.str();
  repo_.calls.clear();
  // The typed text ends with the empty user name: the failing prompt reads nothing, so there is no
  // line for the secret.
  EXPECT_EQ(Run("1\n\n\n", true), 1);
  EXPECT_EQ(repo_.calls, Calls{});
  EXPECT_NE(err_.str().find(kPromptNotSetUp), std::string::npos) << err_.str();
}

TEST_F(InitDialogueTest, ChoiceAndEndpointAreAskedAgainUntilValid) {
  ASSERT_EQ(Run("3\n1\nhttp://%zz\nhttps://ok.example/rest/v3\nu1\npw\n"), 0) << err_.str();
  EXPECT_NE(out_.str().find("Please enter a number between 1 to 2."), std::string::npos);
  EXPECT_NE(out_.str().find("http://%zz is not a valid URL. Please input again."),
            std::string::npos);
  EXPECT_EQ(repo_.calls, (Calls{"AuthenticateSKWithPassword(https://ok.example/rest/v3,u1,pw)"}));

  // A bare word is a valid reference: it fails at the first call instead.
  repo_.calls.clear();
  // The scripted repository does not refuse the odd endpoint, so the run ends with 0 and the
  // recorded call shows the word unchanged.
  ASSERT_EQ(Run("1\nendpoint\nu1\npw\n"), 0);
  EXPECT_EQ(repo_.calls, (Calls{"AuthenticateSKWithPassword(endpoint,u1,pw)"}));
}

// Closed input is a failed read, and an empty line is an answer that chooses nothing. Both end
// with 1 but with different texts, and the empty choice is not asked again, unlike a number out of
// range.
TEST_F(InitDialogueTest, ClosedOrEmptyChoiceEndsWithOne) {
  EXPECT_EQ(Run(""), 1);
  EXPECT_TRUE(err_.str().starts_with("Could not read from input: ")) << err_.str();
  EXPECT_EQ(Run("\n"), 1);
  EXPECT_EQ(err_.str(), "Please choose how to configure Skarneth authentication\n");
}

// Each row scripts which operations refuse and with what, and lists the calls that must follow.
// The refusal names the missing factor, the dialogue asks for it, and the next login call carries
// it together with a question answered before.
TEST_F(InitDialogueTest, UserNameTwinAsksForWhatIsMissing) {
  // The user types 1, the position in the sorted list, but the call must carry the question's own
  // id, 107.
  const std::string question = "AuthenticateSKWithPasswordAndSecurityQuestion(" + kRest +
                               ",u1,pw," + std::to_string(kFirstQuestionId) + ",blue)";
  struct Case {
    std::string name;
    // The name of an operation and the error it is to answer with.
    std::vector<std::pair<std::string, Error>> refusals;
    // Typed after the four lines of UserNameLogin, so it answers only the questions that a refusal
    // brings up.
    std::string more;
    Calls calls;
    int exit_code;
  };
  // In the calls that combine two factors, the code and the phone token have separate places and
  // the unused one is empty: "123456,,TOTP" against ",phone-token-1,PHONE_FACTOR". A lone "\n"
  // confirms the phone call, but as a code it is refused and asked again. When the question is
  // demanded a second time it is not repeated, and the run ends with 2.
  const Case cases[] = {
      {"question answered",
       {{"AuthenticateSKWithPassword", ApiRefusal(std::string(kSecurityQuestionRequired))}},
       "1\nblue\n",
       {"AuthenticateSKWithPassword(" + kRest + ",u1,pw)", question},
       0},
      {"question then TOTP",
       {{"AuthenticateSKWithPassword", ApiRefusal(std::string(kSecurityQuestionRequired))},
        {"AuthenticateSKWithPasswordAndSecurityQuestion", ApiRefusal(std::string(kTOTPRequired))}},
       "1\nblue\n123456\n",
       {"AuthenticateSKWithPassword(" + kRest + ",u1,pw)", question,
        "AuthenticateSKWithMFA(" + kRest + ",u1,pw,107,blue,123456,,TOTP)"},
       0},
      {"question wrong twice",
       {{"AuthenticateSKWithPassword", ApiRefusal(std::string(kSecurityQuestionRequired))},
        {"AuthenticateSKWithPasswordAndSecurityQuestion",
         ApiRefusal(std::string(kSecurityQuestionRequired))}},
       "1\nblue\n",
       {"AuthenticateSKWithPassword(" + kRest + ",u1,pw)", question},
       2},
      {"TOTP from the start, an empty code asked again",
       {{"AuthenticateSKWithPassword", ApiRefusal(std::string(kTOTPRequired))}},
       "\n654321\n",
       {"AuthenticateSKWithPassword(" + kRest + ",u1,pw)",
        "AuthenticateSKWith2FATOTP(" + kRest + ",u1,pw,654321)"},
       0},
      {"VERISIGN code",
       {{"AuthenticateSKWithPassword", ApiRefusal(std::string(kSecurityCodeRequired))}},
       "654321\n",
       {"AuthenticateSKWithPassword(" + kRest + ",u1,pw)",
        "AuthenticateSKWith2FAVerisign(" + kRest + ",u1,pw,654321)"},
       0},
      {"phone confirmed",
       {{"AuthenticateSKWithPassword", ApiRefusal(std::string(kPhoneRequired))}},
       "\n",
       {"AuthenticateSKWithPassword(" + kRest + ",u1,pw)",
        "InitSKPhoneAuthentication(" + kRest + ",u1,pw)",
        "AuthenticateSKWith2FAPhoneFactor(" + kRest + ",u1,pw,phone-token-1)"},
       0},
      {"question then phone",
       {{"AuthenticateSKWithPassword", ApiRefusal(std::string(kSecurityQuestionRequired))},
        {"AuthenticateSKWithPasswordAndSecurityQuestion", ApiRefusal(std::string(kPhoneRequired))}},
       "1\nblue\n\n",
       {"AuthenticateSKWithPassword(" + kRest + ",u1,pw)", question,
        "InitSKPhoneAuthentication(" + kRest + ",u1,pw)",
        "AuthenticateSKWithMFA(" + kRest + ",u1,pw,107,blue,,phone-token-1,PHONE_FACTOR)"},
       0},
      {"phone start refused",
       {{"AuthenticateSKWithPassword", ApiRefusal(std::string(kPhoneRequired))},
        {"InitSKPhoneAuthentication", Error("phone refused")}},
       "",
       {"AuthenticateSKWithPassword(" + kRest + ",u1,pw)",
        "InitSKPhoneAuthentication(" + kRest + ",u1,pw)"},
       2},
      {"another refusal",
       {{"AuthenticateSKWithPassword", ApiRefusal("Skarneth_Exception_Public")}},
       "",
       {"AuthenticateSKWithPassword(" + kRest + ",u1,pw)"},
       2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    repo_.calls.clear();
    // A refusal left over from the row before would send this row down another path.
    repo_.refusals.clear();
    for (const auto& [operation, refusal] : c.refusals) repo_.Refuse(operation, refusal);
    EXPECT_EQ(Run(UserNameLogin(c.more)), c.exit_code) << err_.str();
    EXPECT_EQ(repo_.calls, c.calls);
    // A row with a typed line that no question asked for fails here, even when its calls are
    // right.
    EXPECT_EQ(rest_, "");
  }
  EXPECT_EQ(Count("security code cannot be empty"), 0u);
}

TEST_F(InitDialogueTest, QuestionsAreOfferedInTheOrderOfTheirTexts) {
  repo_.Refuse("AuthenticateSKWithPassword", ApiRefusal(std::string(kSecurityQuestionRequired)));
  // The color question stands at place 10 of the sorted list, and the call must carry its id, 123,
  // and not the place.
  ASSERT_EQ(Run(UserNameLogin("10\nblue\n")), 0);
  EXPECT_NE(out_.str().find("You have additional security features enabled on your account. "
                            "Select a security question:\n"
                            "1. Last 4 digits of your SSN or other id number?\n"
                            "2. Name of your first boyfriend or girlfriend?\n"),
            std::string::npos)
      << out_.str();
  EXPECT_NE(out_.str().find("10. Your favorite color?\n"), std::string::npos);
  EXPECT_EQ(repo_.calls.back(),
            "AuthenticateSKWithPasswordAndSecurityQuestion(" + kRest + ",u1,pw,123,blue)");
  // A choice out of range is not asked again: the login goes on without a question.
  repo_.calls.clear();
  repo_.Refuse("AuthenticateSKWithPassword", ApiRefusal(std::string(kSecurityQuestionRequired)));
  // The list ends at 10, so 11 names no question. The answer is still read, and the call carries 0
  // as the id.
  ASSERT_EQ(Run(UserNameLogin("11\nblue\n")), 0);
  EXPECT_EQ(repo_.calls.back(),
            "AuthenticateSKWithPasswordAndSecurityQuestion(" + kRest + ",u1,pw,0,blue)");
}

// The token dialogue: choice 2, the default endpoint.
const char kTokenLogin[] = "2\n\n";

// The config holds no tokens here, since LogInToThePlatform is not called. The check comes before
// the accounts are fetched, which the count of 0 proves.
TEST_F(InitDialogueTest, TokenLoginNeedsAPlatformLogin) {
  EXPECT_EQ(Run(kTokenLogin), 1);
  EXPECT_EQ(err_.str(), "Please run command 'zt login' to login to Qelt Cloud.\n");
  EXPECT_EQ(accounts_.calls, 0);
}

TEST_F(InitDialogueTest, TokenLoginChoosesTheInfrastructureAccount) {
  LogInToThePlatform();
  // An account can be chosen when its own origin is UVD or when one of its linked accounts has
  // that origin; the linked one then supplies the id. So `linked` leads to 2002 and not to abc,
  // and `plain` leads to nothing.
  const LoginAccount uvd{"1001", "Infra", "UVD", {}};
  const LoginAccount linked{"abc", "Platform", "BSS", {{"x", "OTHER"}, {"2002", "UVD"}}};
  const LoginAccount plain{"def", "Plain", "BSS", {{"x", "OTHER"}}};
  const LoginAccount empty_id{"", "Empty", "UVD", {}};
  struct Case {
    std::string name;
    std::vector<LoginAccount> accounts;
    std::string typed;
    int exit_code;
    Calls calls;
  };
  // A single candidate is taken without a question, so the first rows type nothing. With two
  // candidates `plain` is left out of the numbering: 3 is out of range and asked again, and 2 is
  // `linked`. Choosing the account without an id ends with 0 and no call, while the id 12a ends
  // with 2 and no call.
  const Case cases[] = {
      {"one infrastructure account", {plain, uvd}, "", 0, {"AuthenticateIAMWithIAMToken(1001)"}},
      {"a linked account", {linked}, "", 0, {"AuthenticateIAMWithIAMToken(2002)"}},
      {"two, the second chosen after a wrong number",
       {uvd, plain, linked},
       "3\n2\n",
       0,
       {"AuthenticateIAMWithIAMToken(2002)"}},
      {"the account without an id", {uvd, empty_id}, "2\n", 0, {}},
      {"none", {plain}, "", 1, {}},
      {"not a number", {LoginAccount{"12a", "Odd", "UVD", {}}}, "", 2, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    repo_.calls.clear();
    accounts_.result = c.accounts;
    EXPECT_EQ(Run(kTokenLogin + c.typed), c.exit_code) << err_.str();
    EXPECT_EQ(repo_.calls, c.calls);
  }
  // The loop above compares calls and exit codes but not the screen, so the list of two and the
  // case of none are run again for their texts.
  accounts_.result = std::vector<LoginAccount>{uvd, plain, linked};
  Run(std::string(kTokenLogin) + "2\n");
  EXPECT_NE(out_.str().find("Select an UVD account: \n1. Infra (1001)\n"
                            "2. Platform (abc) <-> 2002\n"),
            std::string::npos)
      << out_.str();
  EXPECT_NE(out_.str().find("Setting account to: 2002\n"), std::string::npos);
  accounts_.result = std::vector<LoginAccount>{plain};
  Run(kTokenLogin);
  EXPECT_EQ(err_.str(), "No UVD account was found associated with your Qeltid.\n");
  // A failed fetch is kept apart from a list without a fitting account: its own text is shown
  // unchanged, and it also ends with 1.
  accounts_.result = Fail("Error response from server. Status code: 500; message: down");
  EXPECT_EQ(Run(kTokenLogin), 1);
  EXPECT_EQ(err_.str(), "Error response from server. Status code: 500; message: down\n");
}

// Follows the same pattern as the user name login, but here the requirement counts only in a
// UVDRefusal with the code ZTNIM0400E. With ZTNIM0401E, or when the requirement comes in an
// ApiRefusal, nothing more is asked and the run ends with 2.
TEST_F(InitDialogueTest, TokenTwinAsksForTheRequirementOfTheRefusal) {
  LogInToThePlatform();
  // With just one account no account question is asked, so the typed lines of a row all go to the
  // second factor.
  accounts_.result = std::vector<LoginAccount>{{"1001", "Infra", "UVD", {}}};
  const std::string question = "AuthenticateIAMWith2FASecurityQuestion(1001,107,blue)";
  struct Case {
    std::string name;
    std::vector<std::pair<std::string, Error>> refusals;
    std::string typed;
    Calls calls;
    int exit_code;
  };
  // In the row with a question and a code, 1 and blue answer the question and 77 is the code. The
  // last call then carries them all, with an empty place for the phone token:
  // 1001,107,blue,77,,VERISIGN.
  const Case cases[] = {
      {"TOTP",
       {{"AuthenticateIAMWithIAMToken", UVDRefusal("ZTNIM0400E", std::string(kTOTPRequired))}},
       "55\n",
       {"AuthenticateIAMWithIAMToken(1001)", "AuthenticateIAMWith2FATOTP(1001,55)"},
       0},
      {"question then VERISIGN",
       {{"AuthenticateIAMWithIAMToken",
         UVDRefusal("ZTNIM0400E", std::string(kSecurityQuestionRequired))},
        {"AuthenticateIAMWith2FASecurityQuestion",
         UVDRefusal("ZTNIM0400E", std::string(kSecurityCodeRequired))}},
       "1\nblue\n77\n",
       {"AuthenticateIAMWithIAMToken(1001)", question,
        "AuthenticateIAMWithMFA(1001,107,blue,77,,VERISIGN)"},
       0},
      {"question refused by something else",
       {{"AuthenticateIAMWithIAMToken",
         UVDRefusal("ZTNIM0400E", std::string(kSecurityQuestionRequired))},
        {"AuthenticateIAMWith2FASecurityQuestion", ApiRefusal(std::string(kTOTPRequired))}},
       "1\nblue\n",
       {"AuthenticateIAMWithIAMToken(1001)", question},
       2},
      {"phone",
       {{"AuthenticateIAMWithIAMToken", UVDRefusal("ZTNIM0400E", std::string(kPhoneRequired))}},
       "\n",
       {"AuthenticateIAMWithIAMToken(1001)", "InitIAMPhoneAuthentication(1001)",
        "AuthenticateIAMWith2FAPhoneFactor(1001,phone-token-1)"},
       0},
      {"another code",
       {{"AuthenticateIAMWithIAMToken", UVDRefusal("ZTNIM0401E", std::string(kTOTPRequired))}},
       "",
       {"AuthenticateIAMWithIAMToken(1001)"},
       2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    repo_.calls.clear();
    repo_.refusals.clear();
    for (const auto& [operation, refusal] : c.refusals) repo_.Refuse(operation, refusal);
    EXPECT_EQ(Run(kTokenLogin + c.typed), c.exit_code) << err_.str();
    EXPECT_EQ(repo_.calls, c.calls);
    // The settings outlast a row, so after a failed row they may still hold the token of an
    // earlier success. They are therefore compared only after a success.
    if (c.exit_code == 0) {
      EXPECT_EQ(Settings()["uvd_token"], "uvd-token-1");
      EXPECT_EQ(Settings()["SkarnethApiEndpoint"], kMobile);
    }
  }
}

// An empty id gives an empty text, even when there are a name and a linked id to show.
TEST(AccountDisplayTextTest, NameIdAndLinkedId) {
  EXPECT_EQ(accountDisplayText("Infra", "1001", ""), "Infra (1001)");
  EXPECT_EQ(accountDisplayText("Platform", "abc", "2002"), "Platform (abc) <-> 2002");
  EXPECT_EQ(accountDisplayText("Empty", "", "2002"), "");
}

}  // namespace init_dialogue_test
}  // namespace zt::infra_plugin::commands::sk
