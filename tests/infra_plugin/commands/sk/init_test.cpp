// The login in-process over a scripted repository: both flag tables, the phone start, the
// dialogue through both second-factor twins and the account choice, and what is stored.
#include "infra_plugin/commands/sk/init.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>

#include "infra_plugin/client/endpoint.h"
#include "infra_plugin/commands/sk/init_fixture.h"
#include "infra_plugin/metadata/command_table.h"
#include "infra_plugin/plugin.h"
#include "infra_plugin/support/context_with_settings.h"
#include "sdk/configuration/core_config/repository.h"
#include "sdk/configuration/persistor.h"
#include "sdk/plugin/plugin_context.h"
#include "sdk/terminal/input.h"
#include "support/scoped_env.h"
#include "support/temp_dir.h"

namespace zt::infra_plugin::commands::sk {
namespace {

using infra_plugin::testing::ApiRefusal;
using infra_plugin::testing::kApiKey64;
using infra_plugin::testing::UVDRefusal;
using nlohmann::json;
using zt::testing::ScopedEnv;
using Calls = std::vector<std::string>;

// The endpoints expected when a run has no -a: kRest for the user name login, kMobile for the
// account login.
const std::string kRest = client::DefaultRestEndpoint();
const std::string kMobile = client::DefaultMobileEndpoint();

// Runs the real command line and command against configuration files in a temporary directory;
// only the authentication repository and the account list are doubles. Settings and scripted state
// last for a whole test, so several runs in one test build on each other.
class InitCommandTest : public ::testing::Test {
 protected:
  InitCommandTest() {
    // The error callback is empty, so configuration errors reported through it do not reach the
    // test.
    config_ = sdk::configuration::core_config::NewCoreConfigFromPath(
        dir_.Path("cf/config.json"), dir_.Path("config.json"), [](const Error&) {});
    // Built from *config_, so config_ has to exist first. Settings() reads config.json below this
    // same plugin path.
    context_ = sdk::plugin::NewPluginContext(dir_.Path("plugins/skarneth"), *config_);
  }

  // One run of "sk init" with the words and the typed lines.
  int Run(std::vector<std::string> words, const std::string& typed = "",
          sdk::plugin::PluginContext* context = nullptr) {
    // A null context stands for the fixture's own; the failing save test passes one with other
    // settings.
    if (context == nullptr) context = context_.get();
    // Both streams are emptied so that the expectations after a run see that run's text alone.
    out_.str("");
    err_.str("");
    sdk::terminal::StringInput input(typed);
    auto ui = sdk::terminal::NewUI(input, out_);
    Frame frame;
    frame.table = {metadata::InitCommandRecord()};
    frame.out = &out_;
    frame.err = &err_;
    // The frame asks for an action by context and UI and gets back a handler that holds both by
    // reference, along with this. The handler must therefore not outlive the RunCommandLine call
    // below, where input, ui and frame are still alive.
    frame.action = [this](sdk::plugin::PluginContext& context, sdk::terminal::UI& ui) {
      return [this, &context, &ui](cmdline::Context& parsed) {
        return InitCommand(ui, context, repo_, accounts_).Run(parsed);
      };
    };
    // The command name goes in front of the flags: {"-c", "42"} runs as {"init", "-c", "42"}.
    words.insert(words.begin(), "init");
    // The scoped variables hold until Run returns, so they have to be set before RunCommandLine.
    // The phone hint is expected to say "zt sk init", the two names set here.
    ScopedEnv cli("ZANTREL_CLI", std::string("zt"));
    ScopedEnv ns("ZANTREL_PLUGIN_NAMESPACE", std::string("sk"));
    // Given no value, so that an endpoint set in the environment of the test run cannot replace
    // the defaults that runs without -a expect.
    ScopedEnv endpoint("ENV_SK_API_ENDPOINT", std::nullopt);
    return RunCommandLine(*context, words, *ui, frame);
  }

  json Settings() {
    std::string text = dir_.Read("plugins/skarneth/config.json");
    // Empty text becomes an empty object, because json::parse throws on empty input.
    return text.empty() ? json::object() : json::parse(text);
  }

  void LogInToThePlatform() {
    config_->SetAPIEndpoint("https://api.zt.localhost");
    config_->SetIAMToken("Bearer iam-access");
    config_->SetIAMRefreshToken("iam-refresh");
  }

  // Declared first and so destroyed last, after config_ and context_, whose paths lie inside it.
  zt::testing::TempDir dir_;
  std::unique_ptr<sdk::configuration::core_config::ReadWriter> config_;
  std::unique_ptr<sdk::plugin::PluginContext> context_;
  infra_plugin::testing::ScriptedAuthRepository repo_;
  infra_plugin::testing::ListedAccounts accounts_;
  std::ostringstream out_, err_;
};

// Compared as a whole object, so a key left over from an account login fails the comparison just
// as a missing one does.
const json kAPIKeySettings = {{"SkarnethApiEndpoint", "https://e/rest/v3"},
                              {"SkarnethApiKey", kApiKey64},
                              {"SkarnethUsername", "u1"}};

// A 64-character key wins over all second-factor flags. With a password, question and answer plus
// a code or token give MFA, and question and answer alone give the security question login.
// Otherwise the vendor decides, and a lower-case "totp", a code without vendor or a question
// without answer falls back to the plain password login.
TEST_F(InitCommandTest, UserNameFlagsPickTheirLogin) {
  const std::string pw = "secret";
  struct Case {
    std::vector<std::string> flags;
    std::string call;
  };
  const std::string base = "https://e/rest/v3,u1,";
  const Case cases[] = {
      {{"-p", kApiKey64, "-q", "101", "-w", "a", "-s", "1", "-v", "TOTP"},
       "AuthenticateSKWithAPIKey(https://e/rest/v3,u1,KEY64)"},
      {{"-p", std::string(63, 'k')},
       "AuthenticateSKWithPassword(" + base + std::string(63, 'k') + ")"},
      {{"-p", std::string(65, 'k')},
       "AuthenticateSKWithPassword(" + base + std::string(65, 'k') + ")"},
      {{"-p", pw, "-q", "101", "-w", "a", "-t", "tok"},
       "AuthenticateSKWithMFA(" + base + "secret,101,a,,tok,)"},
      {{"-p", pw, "-q", "101", "-w", "a", "-v", "TOTP", "-s", "9"},
       "AuthenticateSKWithMFA(" + base + "secret,101,a,9,,TOTP)"},
      {{"-p", pw, "-q", "101", "-w", "a"},
       "AuthenticateSKWithPasswordAndSecurityQuestion(" + base + "secret,101,a)"},
      {{"-p", pw, "-s", "9", "-v", "TOTP"}, "AuthenticateSKWith2FATOTP(" + base + "secret,9)"},
      {{"-p", pw, "-s", "9", "-v", "VERISIGN"},
       "AuthenticateSKWith2FAVerisign(" + base + "secret,9)"},
      {{"-p", pw, "-v", "PHONE_FACTOR", "-t", "tok"},
       "AuthenticateSKWith2FAPhoneFactor(" + base + "secret,tok)"},
      {{"-p", pw, "-s", "9", "-v", "totp"}, "AuthenticateSKWithPassword(" + base + "secret)"},
      {{"-p", pw, "-s", "9"}, "AuthenticateSKWithPassword(" + base + "secret)"},
      {{"-p", pw, "-q", "101"}, "AuthenticateSKWithPassword(" + base + "secret)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.call);
    // The fixture is shared by all rows, so without this the exact comparison below would also see
    // the calls of earlier rows.
    repo_.calls.clear();
    std::vector<std::string> words = {"-a", "https://e/rest/v3", "-u", "u1"};
    words.insert(words.end(), c.flags.begin(), c.flags.end());
    EXPECT_EQ(Run(words), 0) << err_.str();
    EXPECT_EQ(repo_.calls, (Calls{c.call}));
    // The password rows store an API key as well: what is saved is the key the repository
    // returned, not the typed password.
    EXPECT_EQ(Settings(), kAPIKeySettings);
  }
}

// The same precedence as for user names, with the plain IAM token exchange as the fallback.
// Question and answer with a code give MFA even without a vendor, which is then recorded as empty.
TEST_F(InitCommandTest, AccountFlagsPickTheirExchange) {
  struct Case {
    std::vector<std::string> flags;
    std::string call;
  };
  const Case cases[] = {
      {{}, "AuthenticateIAMWithIAMToken(42)"},
      {{"-q", "102", "-w", "b", "-s", "5"}, "AuthenticateIAMWithMFA(42,102,b,5,,)"},
      {{"-q", "102", "-w", "b", "-v", "PHONE_FACTOR", "-t", "t"},
       "AuthenticateIAMWithMFA(42,102,b,,t,PHONE_FACTOR)"},
      {{"-q", "102", "-w", "b"}, "AuthenticateIAMWith2FASecurityQuestion(42,102,b)"},
      {{"-s", "5", "-v", "TOTP"}, "AuthenticateIAMWith2FATOTP(42,5)"},
      {{"-s", "5", "-v", "VERISIGN"}, "AuthenticateIAMWith2FAVerisign(42,5)"},
      {{"-v", "PHONE_FACTOR", "-t", "t"}, "AuthenticateIAMWith2FAPhoneFactor(42,t)"},
      {{"-s", "5", "-v", "totp"}, "AuthenticateIAMWithIAMToken(42)"},
      {{"-s", "5"}, "AuthenticateIAMWithIAMToken(42)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.call);
    repo_.calls.clear();
    std::vector<std::string> words = {"-c", "42"};
    words.insert(words.end(), c.flags.begin(), c.flags.end());
    EXPECT_EQ(Run(words), 0) << err_.str();
    EXPECT_EQ(repo_.calls, (Calls{c.call}));
    // The account and user numbers are stored as strings, 42 as "42" and 777 as "777", and the
    // endpoint is the mobile default since no row has -a.
    EXPECT_EQ(Settings(), (json{{"SkarnethApiEndpoint", kMobile},
                                {"uvd_account_id", "42"},
                                {"uvd_token", "uvd-token-1"},
                                {"uvd_user_id", "777"}}));
  }
}

TEST_F(InitCommandTest, FlagsThatNameNeitherLoginAreAUsageError) {
  const std::string either =
      "Incorrect usage: either [-c ACCOUNT_ID] or [-u USER_NAME -p PASSWORD_OR_APIKEY] is "
      "required, cannot specify both.\n";
  struct Case {
    std::vector<std::string> words;
    std::string err;
  };
  // Account 0 passes the either-or check, as -c is given without user name flags, and is turned
  // down afterwards with its own message.
  const Case cases[] = {
      {{"-u", "u1", "-p", "pw", "-c", "42"}, either},
      {{"-u", "u1"}, either},
      {{"-a", "https://e/rest/v3"}, either},
      {{"-c", "42", "-p", "pw"}, either},
      {{"-c", "0"}, "Incorrect usage: [-c ACCOUNT_ID] is required.\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.err);
    // Usage errors end with 1, while a refusal from the repository ends with 2.
    EXPECT_EQ(Run(c.words), 1);
    EXPECT_EQ(err_.str(), c.err);
    EXPECT_EQ(out_.str(), "");
  }
  // Checked once after the loop: none of the rows got as far as the repository.
  EXPECT_TRUE(repo_.calls.empty());
  // True when the settings text holds no "Skarneth", so no endpoint, key or user name was stored.
  EXPECT_FALSE(dir_.Read("plugins/skarneth/config.json").find("Skarneth") != std::string::npos);
}

// The vendor PHONE_FACTOR without -t starts the phone call instead of logging in; with -t the same
// vendor completes the login.
TEST_F(InitCommandTest, PhoneStartPrintsTheTokenAndTheNextCommand) {
  EXPECT_EQ(Run({"-u", "u1", "-p", "pw", "-v", "PHONE_FACTOR"}), 0);
  EXPECT_EQ(repo_.calls, (Calls{"InitSKPhoneAuthentication(" + kRest + ",u1,pw)"}));
  // The suggested command shows the word PASSWORD in place of the typed "pw", and it spells out
  // the default endpoint although no -a was given.
  EXPECT_EQ(out_.str(), "phone-token-1\nRun command 'zt sk init -a " + kRest +
                            " -u u1 -p PASSWORD -v PHONE_FACTOR -t phone-token-1' after phone "
                            "authentication is completed.\n");
  EXPECT_EQ(Run({"-c", "42", "-v", "PHONE_FACTOR", "-a", "https://m/mobile/v3"}), 0);
  EXPECT_EQ(out_.str(),
            "phone-token-1\nRun command 'zt sk init -a https://m/mobile/v3 -c 42 -v "
            "PHONE_FACTOR -t phone-token-1' after phone authentication is "
            "completed.\n");
  // Neither start saves anything; settings are written once a login completes.
  EXPECT_EQ(Settings(), json::object());

  // Queued after the successful starts, so it meets the next account start only.
  repo_.Refuse("InitIAMPhoneAuthentication", Error("no phone"));
  EXPECT_EQ(Run({"-c", "42", "-v", "PHONE_FACTOR"}), 2);
  EXPECT_EQ(err_.str(), "Failed to initialize phone authentication.\nno phone\n");
}

TEST_F(InitCommandTest, RefusedLoginEndsWithTwoAndKeepsTheEarlierLogin) {
  // A completed login first, so that there are settings the refused one could damage.
  ASSERT_EQ(Run({"-a", "https://e/rest/v3", "-u", "u1", "-p", kApiKey64}), 0);
  repo_.Refuse("AuthenticateIAMWithIAMToken", UVDRefusal("ZTNIM0400E", std::string(kTOTPRequired)));
  EXPECT_EQ(Run({"-c", "42"}), 2);
  // The requirement's code and message are printed; the outer code ZTNIM0400E and its message are
  // not.
  EXPECT_EQ(err_.str(), "Authentication failed.\n" + std::string(kTOTPRequired) + " Needs " +
                            std::string(kTOTPRequired) + "\n");
  EXPECT_EQ(Settings(), kAPIKeySettings);
}

// The account login runs first, so the final comparison also proves that the user name login
// removed the uvd_ settings.
TEST_F(InitCommandTest, EachLoginLeavesOneCredentialSetAndShowsIt) {
  ASSERT_EQ(Run({"-c", "42"}), 0);
  // The token is shown as asterisks, as the API key is in the second run.
  EXPECT_EQ(out_.str(),
            "OK\n"
            "                   \n"
            "API endpoint:   " +
                kMobile +
                "   \n"
                "Account ID:     42   \n"
                "User ID:        777   \n"
                "UVD token:      ******   \n");
  ASSERT_EQ(Run({"-a", "https://e/rest/v3", "-u", "u1", "-p", kApiKey64}), 0);
  EXPECT_EQ(out_.str(),
            "OK\n"
            "                   \n"
            "API endpoint:   https://e/rest/v3   \n"
            "User name:      u1   \n"
            "API key:        ******   \n");
  EXPECT_EQ(Settings(), kAPIKeySettings);
}

// Settings whose every save fails, as a full disk does.
class FailingPersistor : public sdk::configuration::Persistor {
 public:
  // Existing and loading succeed, and loading fills in nothing, so saving is the only step that
  // fails.
  bool Exists() const override { return true; }
  Status Load(sdk::configuration::DataInterface&) override { return {}; }
  Status Save(const sdk::configuration::DataInterface&) override {
    ++saves;
    return Fail("no space left on device");
  }
  int saves = 0;
};

TEST_F(InitCommandTest, AFailedSaveFailsTheLogin) {
  auto persistor = std::make_unique<FailingPersistor>();
  // Taken before the move, which empties the unique_ptr. The pointer stays usable as long as
  // settings, the new owner, is alive.
  FailingPersistor* counted = persistor.get();
  auto settings = sdk::plugin::NewPluginConfigFromPersistor(std::move(persistor));
  infra_plugin::testing::ContextWithSettings context(*context_, *settings);
  // A failed save ends with 1, unlike the 2 of a refused login, even though the repository
  // accepted the credentials.
  EXPECT_EQ(Run({"-u", "u1", "-p", kApiKey64}, "", &context), 1);
  EXPECT_EQ(err_.str(), "Unable to save plugin config: no space left on device\n");
  // No OK is printed, so the save has to come before the success output.
  EXPECT_EQ(out_.str(), "");
  // One save per login: the credential set is written in one go, and a failure is not retried.
  EXPECT_EQ(counted->saves, 1);
  EXPECT_EQ(Run({"-c", "42"}, "", &context), 1);
  EXPECT_EQ(counted->saves, 2);
}

}  // namespace
}  // namespace zt::infra_plugin::commands::sk
