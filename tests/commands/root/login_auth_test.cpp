// The authentication step of "login": the credential kinds, the failures of each attempt,
// the hidden passcode input at a console (Ctrl-Z there too) and the dedicated user's
// connection.
#include <gtest/gtest.h>

#include <functional>
#include <map>

#include "commands/root/login_target_fixture.h"
#include "sdk/terminal/color.h"
#include "support/pty.h"

namespace zt::commands::root::testing {
namespace {

using zt::testing::PtyProcess;
using zt::testing::ShellOnStop;
using zt::testing::ZtRunner;

class LoginConsoleTest : public SessionTest {
 protected:
  // Under `shell`, zt is the job of a shell with job control.
  std::optional<PtyProcess> StartOnConsole(const std::vector<std::string>& args,
                                           std::map<std::string, std::string> env = {},
                                           std::optional<ShellOnStop> shell = std::nullopt) {
    std::vector<std::string> argv = {ZtRunner::BinaryPath()};
    argv.insert(argv.end(), args.begin(), args.end());
    env.insert({{"ZANTREL_HOME", zt_.home()},
                {"HOME", zt_.home()},
                {"SSL_CERT_FILE", platform_.ca_file()},
                {"HTTPS_PROXY", relay_.url()}});
    return shell ? PtyProcess::StartJob(argv, env, *shell) : PtyProcess::Start(argv, env);
  }
  std::string PasscodeQuestion() const {
    return "One Time Code (Get one at " + Url("iam") + "/identity/passcode)";
  }
  // A dedicated cloud: the exchange of the identity token finds no dedicated user, and the
  // connection with a dedicated user's password or passcode succeeds, noted in connected_with_.
  void ServeADedicatedCloud() {
    std::string regions = Fixture("regions.json");
    regions.replace(regions.find(R"("type": "public")"), std::string(R"("type": "public")").size(),
                    R"("type": "dedicated")");
    platform_.RouteForHost(Host("kvrp"), "GET", "/v2/regions", FakeResponse{200, regions});
    platform_.Route("POST", "/oauth/token", [this](const zt::testing::RecordedRequest& request) {
      if (request.FormField("connect_to_iam_token").empty()) {
        return FakeResponse{400, R"({"error":"no connected user found","error_description":"x"})"};
      }
      connected_with_ = request.FormField("passcode").empty()
                            ? request.FormField("username") + "/" + request.FormField("password")
                            : "passcode " + request.FormField("passcode");
      std::string token = zt::testing::MintToken(
          R"({"user_name":"dedi","email":"dedi@example.com","user_id":"u9"})");
      return FakeResponse{200, R"({"access_token":")" + token +
                                   R"(","refresh_token":"uaa-refresh","token_type":"bearer"})"};
    });
  }
  std::string connected_with_;
};

TEST_F(LoginConsoleTest, PasscodeIsReadWithEchoOff) {
  auto process = StartOnConsole({"login", "-a", Url("api"), "--sso"});
  ASSERT_TRUE(process);
  ASSERT_TRUE(process->ReadUntil(PasscodeQuestion())) << process->output();
  ASSERT_TRUE(process->WaitForEcho(false)) << process->output();
  ASSERT_TRUE(process->Write("one-time-code\n"));
  EXPECT_TRUE(process->ReadUntil("Main (account-1)")) << process->output();
  EXPECT_EQ(process->Wait(), 0) << process->output();
  EXPECT_EQ(process->output().find("one-time-code"), std::string::npos);
  bool sent = false;
  for (const auto& request : platform_.RequestsTo("POST", "/identity/token")) {
    sent = sent || request.FormField("passcode") == "one-time-code";
  }
  EXPECT_TRUE(sent);
  EXPECT_FALSE(Stored()->IAMToken().empty());
}

TEST_F(LoginConsoleTest, TracedPasscodeLoginShowsNoSecret) {
  auto process = StartOnConsole({"login", "-a", Url("api"), "--sso"}, {{"ZANTREL_TRACE", "true"}});
  ASSERT_TRUE(process);
  ASSERT_TRUE(process->ReadUntil(PasscodeQuestion())) << process->output();
  ASSERT_TRUE(process->WaitForEcho(false)) << process->output();
  ASSERT_TRUE(process->Write("one-time-code\n"));
  EXPECT_TRUE(process->ReadUntil("Main (account-1)")) << process->output();
  EXPECT_EQ(process->Wait(), 0) << process->output();
  ASSERT_NE(process->output().find("REQUEST:"), std::string::npos);  // traced at all
  auto stored = Stored();
  std::vector<std::string> secrets = {"one-time-code"};
  for (const std::string& token : {stored->IAMToken(), stored->UAAToken(),
                                   stored->IAMRefreshToken(), stored->UAARefreshToken()}) {
    ASSERT_FALSE(token.empty());
    secrets.push_back(token.substr(token.find(' ') + 1));
  }
  for (const auto& secret : secrets) {
    EXPECT_EQ(process->output().find(secret), std::string::npos) << secret;
  }
}

TEST_F(LoginConsoleTest, InterruptAtTheHiddenQuestionRestoresEcho) {
  auto process = StartOnConsole({"login", "-a", Url("api"), "-u", "user@example.com"});
  ASSERT_TRUE(process);
  ASSERT_TRUE(process->ReadUntil("Password")) << process->output();
  ASSERT_TRUE(process->WaitForEcho(false));
  ASSERT_TRUE(process->Write("\x03"));
  EXPECT_EQ(process->Wait(), 2) << process->output();
  EXPECT_TRUE(process->EchoOn());
  EXPECT_EQ(CountRequests("/identity/token"), 0u);
}

// Ctrl-Z at the hidden question, under a shell that leaves the terminal's mode as it finds
// it: while zt is stopped the terminal echoes; back in the foreground, the echo is off again,
// and the password typed then does not show and logs in.
TEST_F(LoginConsoleTest, CtrlZAtTheHiddenQuestionGivesTheEchoBackWhileZtIsStopped) {
  auto process = StartOnConsole({"login", "-a", Url("api"), "-u", "user@example.com"}, {},
                                ShellOnStop::kLeavesTheMode);
  ASSERT_TRUE(process);
  ASSERT_TRUE(process->ReadUntil("Password")) << process->output();
  ASSERT_TRUE(process->WaitForEcho(false)) << process->output();
  ASSERT_TRUE(process->Write("\x1a"));
  ASSERT_TRUE(process->ReadUntil("JOB:STOPPED:1:")) << process->output();
  EXPECT_TRUE(process->EchoOn());
  ASSERT_TRUE(process->Write("fg\n"));
  ASSERT_TRUE(process->WaitForEcho(false)) << process->output();
  ASSERT_TRUE(process->Write("secret-password\n"));
  EXPECT_TRUE(process->ReadUntil("JOB:EXITED:0")) << process->output();
  EXPECT_EQ(process->Wait(), 0) << process->output();
  EXPECT_EQ(process->output().find("secret-password"), std::string::npos) << process->output();
  EXPECT_TRUE(process->EchoOn());
  EXPECT_FALSE(Stored()->IAMToken().empty());
}

// ^D first on a line ends the input, at the hidden question and at the visible one alike:
// the login ends and nothing is sent (zt.exe does the same on Ctrl-Z, see
// WindowsSessionTest.EndOfInputAtAConsoleQuestionEndsTheLoginAsOnATerminal).
TEST_F(LoginConsoleTest, EndOfInputAtAQuestionEndsTheLogin) {
  struct Case {
    std::vector<std::string> args;
    std::string question;
  };
  const Case cases[] = {
      {{"login", "-a", Url("api"), "-u", "user@example.com"}, "Password"},
      {{"login", "-a", Url("api")}, "Email"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.question);
    platform_.ClearRequests();
    auto process = StartOnConsole(c.args);
    ASSERT_TRUE(process);
    ASSERT_TRUE(process->ReadUntil(c.question)) << process->output();
    ASSERT_TRUE(process->Write("\x04"));
    // An answer taken would be followed by more questions: no waiting for the end then.
    bool ended = process->ReadUntil("Unable to authenticate.");
    EXPECT_EQ(CountRequests("/identity/token"), 0u);
    ASSERT_TRUE(ended) << process->output();
    EXPECT_EQ(process->Wait(), 1) << process->output();
  }
}

#ifdef ZT_REFUSED_PROMPT_SETUP_LIBRARY
// Every hidden question that cannot be set up (its terminal's mode not read, its echo not
// turned off, or its watch on the interrupts not made: no descriptor for its pipe, no thread
// for it, no room for that thread's stack) asks nothing: the question is not shown, and the
// run ends with 1 saying that the prompt of what it asks for could not be set up and why, in
// the user's language but for the system's reason, not that credentials were refused, with
// the echo as it was found and nothing of what the question asks for sent.
TEST_F(LoginConsoleTest, AHiddenQuestionThatCannotBeSetUpSaysWhyAndSendsNothing) {
  struct Caller {
    std::string name;
    std::vector<std::string> args;
    std::string typed;  // the answers to the questions before the hidden one, typed ahead
    std::map<std::string, std::string> hidden;      // the hidden question, by locale
    std::map<std::string, std::string> not_set_up;  // its failure, by locale
    std::function<bool()> sent;  // whether the request the hidden answer goes into was made
    bool core = true;            // a failure of the core begins with its "FAILED" line
  };
  auto identity_token_asked = [this] { return CountRequests("/identity/token") > 0; };
  auto connected = [this] { return !connected_with_.empty(); };
  const std::string passcode_url = Url("iam") + "/identity/passcode";
  const std::map<std::string, std::string> password = {
      {"en", "The password prompt could not be set up: "},
      {"de", "Die Kennwortabfrage konnte nicht eingerichtet werden: "}};
  const std::map<std::string, std::string> one_time_code = {
      {"en", "The one-time code prompt could not be set up: "},
      {"de", "Die Abfrage des Einmalcodes konnte nicht eingerichtet werden: "}};
  const std::vector<Caller> callers = {
      {"sk init, the API key or password",
       {"sk", "init"},
       "1\n" + Url("sk") + "/rest/v3\nu1\n",
       {{"en", "API key or password:"}, {"de", "API-Schl\u00FCssel oder Kennwort:"}},
       {{"en", "The API key or password prompt could not be set up: "},
        {"de",
         "Die Abfrage des API-Schl\u00FCssels oder Kennworts konnte nicht eingerichtet werden: "}},
       [this] { return !platform_.Requests().empty(); },
       false},
      {"login, the password",
       {"login", "-a", Url("api"), "-u", "user@example.test"},
       "",
       {{"en", "Password"}, {"de", "Password"}},
       password,
       identity_token_asked},
      {"login --sso, the one-time code",
       {"login", "-a", Url("api"), "--sso"},
       "",
       {{"en", "One Time Code (Get one at " + passcode_url + ")"},
        {"de", "Einmalcode (erh\u00E4ltlich unter " + passcode_url + ")"}},
       one_time_code,
       identity_token_asked},
      // A dedicated cloud from here on.
      {"the dedicated user's password",
       {"login", "-a", Url("api"), "--apikey", "my-api-key"},
       "1\ndedi\n",
       {{"en", "Password"}, {"de", "Password"}},
       password,
       connected},
      {"the dedicated user's passcode",
       {"login", "-a", Url("api"), "--apikey", "my-api-key"},
       "2\n",
       {{"en", "Server passcode"}, {"de", "Server passcode"}},
       one_time_code,
       connected},
  };
  const struct {
    const char* way;
    std::map<std::string, std::string> why;  // zt's own words by locale, then the system's
  } ways[] = {
      {"mode",
       {{"en", "cannot read the terminal mode: Input/output error"},
        {"de", "der Terminalmodus kann nicht gelesen werden: Input/output error"}}},
      {"echo",
       {{"en", "cannot turn off echo: Input/output error"},
        {"de", "das Echo kann nicht ausgeschaltet werden: Input/output error"}}},
      {"pipe",
       {{"en", "cannot start its watch: Too many open files"},
        {"de",
         "die \u00DCberwachung der Unterbrechungen kann nicht gestartet werden: Too many "
         "open files"}}},
      {"thread",
       {{"en", "cannot start its watch: Resource temporarily unavailable"},
        {"de",
         "die \u00DCberwachung der Unterbrechungen kann nicht gestartet werden: Resource "
         "temporarily unavailable"}}},
      {"stack",
       {{"en", "cannot start its watch: Resource temporarily unavailable"},
        {"de",
         "die \u00DCberwachung der Unterbrechungen kann nicht gestartet werden: Resource "
         "temporarily unavailable"}}},
  };
  const struct {
    const char* language;
    const char* locale;
    const char* failed;
  } locales[] = {
      {"en", "en_US", "FAILED"},
      {"de", "de_DE", "FEHLGESCHLAGEN"},
  };
  for (const Caller& caller : callers) {
    if (caller.name.starts_with("the dedicated")) ServeADedicatedCloud();
    for (const auto& locale : locales) {
      ASSERT_EQ(Zt({"config", "--locale", locale.locale}).exit_code, 0);
      for (const auto& way : ways) {
        SCOPED_TRACE(caller.name + ", " + locale.locale + ", refused: " + way.way);
        platform_.ClearRequests();
        connected_with_.clear();
        auto process = StartOnConsole(caller.args, {{"LD_PRELOAD", ZT_REFUSED_PROMPT_SETUP_LIBRARY},
                                                    {"ZT_TEST_REFUSED_PROMPT_SETUP", way.way}});
        ASSERT_TRUE(process);
        ASSERT_TRUE(process->Write(caller.typed));
        // To its end: the terminal closes when zt is done.
        process->ReadUntil(std::string(1, '\0'));
        EXPECT_EQ(process->Wait(), 1) << process->output();
        const std::string shown = sdk::terminal::Decolorize(process->output());
        EXPECT_EQ(shown.find(caller.hidden.at(locale.language) + "> "), std::string::npos) << shown;
        const std::size_t failed = caller.core ? shown.find(locale.failed) : 0;
        EXPECT_NE(failed, std::string::npos) << shown;
        EXPECT_NE(
            shown.find(caller.not_set_up.at(locale.language) + way.why.at(locale.language), failed),
            std::string::npos)
            << shown;
        EXPECT_EQ(shown.find("Unable to authenticate."), std::string::npos) << shown;
        EXPECT_EQ(shown.find("Authentifizierung nicht m\u00F6glich."), std::string::npos) << shown;
        EXPECT_EQ(shown.find("Please input password or API key."), std::string::npos) << shown;
        EXPECT_EQ(shown.find("Geben Sie das Kennwort oder den API-Schl\u00FCssel ein."),
                  std::string::npos)
            << shown;
        EXPECT_TRUE(process->EchoOn());
        EXPECT_FALSE(caller.sent());
      }
    }
  }
}
#endif

class DedicatedLoginTest : public LoginConsoleTest {
 protected:
  DedicatedLoginTest() { ServeADedicatedCloud(); }
};

TEST_F(DedicatedLoginTest, UnconnectedIdentityIsConnectedWithADedicatedUser) {
  ZtResult result =
      Zt({"login", "-a", Url("api"), "--apikey", "my-api-key"}, "1\ndedi\ndedi-password\n\n");
  ASSERT_EQ(result.exit_code, 0) << result.out << result.err;
  EXPECT_NE(result.out.find("Public IAM token service is available in the dedicated environment."),
            std::string::npos)
      << result.out;
  EXPECT_NE(result.out.find("You are logging with an Qeltid that does not associated with any "
                            "dedicated user."),
            std::string::npos);
  EXPECT_NE(result.out.find("To set up the connection, input the credentials of the dedicated "
                            "user."),
            std::string::npos);
  EXPECT_NE(result.out.find("Connected to dedicated user dedi@example.com"), std::string::npos);
  EXPECT_EQ(connected_with_, "dedi/dedi-password");
  EXPECT_NE(result.out.find("user@example.com (public Qeltid) <-> dedi@example.com (dedicated)"),
            std::string::npos);
}

TEST_F(DedicatedLoginTest, UnconnectedIdentityIsConnectedWithAPasscode) {
  ZtResult result = Zt({"login", "-a", Url("api"), "--apikey", "my-api-key"}, "2\nthe-code\n\n");
  ASSERT_EQ(result.exit_code, 0) << result.out << result.err;
  // The login server's own passcode question, not the identity service's, is offered as the
  // second credential type and then asked.
  EXPECT_NE(result.out.find("2. Server passcode\n"), std::string::npos) << result.out;
  EXPECT_NE(result.out.find("\nServer passcode> "), std::string::npos) << result.out;
  EXPECT_EQ(result.out.find("One Time Code"), std::string::npos);
  EXPECT_EQ(connected_with_, "passcode the-code");
  EXPECT_EQ(result.out.find("the-code"), std::string::npos);
  EXPECT_NE(result.out.find("Connected to dedicated user dedi@example.com"), std::string::npos);
  EXPECT_FALSE(Stored()->UAAToken().empty());
}

TEST_F(DedicatedLoginTest, EmptyCredentialTypeEndsTheLogin) {
  ZtResult result = Zt({"login", "-a", Url("api"), "--apikey", "my-api-key"}, "\n");
  EXPECT_EQ(result.exit_code, 1) << result.out;
  EXPECT_NE(result.out.find("FAILED\nUnable to authenticate."), std::string::npos) << result.out;
  EXPECT_TRUE(connected_with_.empty());
  EXPECT_TRUE(Stored()->UAAToken().empty());
}

TEST_F(LoginFlowTest, NoIAMAsksTheUAAAloneAndStoresNoIdentityToken) {
  ZtResult result =
      Zt({"login", "-a", Url("api"), "--no-iam", "-u", "user@example.com", "-p", "secret-password"},
         "\n");
  ASSERT_EQ(result.exit_code, 0) << result.out << result.err;
  EXPECT_EQ(CountRequests("/identity/.well-known/openid-configuration"), 0u);
  EXPECT_EQ(CountRequests("/identity/token"), 0u);
  EXPECT_EQ(CountRequests("/oauth/token"), 1u);
  auto stored = Stored();
  EXPECT_TRUE(stored->IAMToken().empty());
  EXPECT_FALSE(stored->UAAToken().empty());
  // v2 accounts are offered (no linked accounts in their texts); Enter skips the choice.
  EXPECT_NE(result.out.find("Select an account (or press enter to skip):\n1. Main (account-1)\n"
                            "2. Other (account-2)\n"),
            std::string::npos)
      << result.out;
  EXPECT_FALSE(stored->HasAccount());
  EXPECT_FALSE(stored->HasResourceGroup());
}

TEST_F(LoginFlowTest, PasswordAloneAsksTheUserNameOnceAndTriesOnce) {
  ZtResult result = Zt({"login", "-a", Url("api"), "-p", "secret-password"}, "user@example.com\n");
  ASSERT_EQ(result.exit_code, 0) << result.out << result.err;
  EXPECT_NE(result.out.find("Email"), std::string::npos) << result.out;
  EXPECT_EQ(CountRequests("/identity/token"), 1u);
  EXPECT_EQ(Stored()->Account().GUID, "account-1");
}

TEST_F(LoginFlowTest, FederatedUserIsToldOnceWithoutRetry) {
  platform_.Route("POST", "/identity/token",
                  FakeResponse{400, R"({"errorCode":"ZTNIM0608E","errorMessage":"federated"})"});
  ZtResult result = Zt({"login", "-a", Url("api"), "-u", "user@example.com"}, "pw-1\npw-2\npw-3\n");
  EXPECT_EQ(result.exit_code, 1);
  EXPECT_EQ(CountRequests("/identity/token"), 1u);
  EXPECT_NE(result.out.find("You are using a federated user ID, please use one time passcode ( "),
            std::string::npos)
      << result.out;
  EXPECT_NE(result.out.find(" login --apikey key or @key_file ) to authenticate."),
            std::string::npos);
  EXPECT_NE(result.out.find("FAILED\nUnable to authenticate."), std::string::npos);
}

TEST_F(LoginFlowTest, ServerFailuresAreNamedAfterEachAttempt) {
  platform_.Route("POST", "/identity/token",
                  FakeResponse{503, R"({"errorCode":"ZTNIM0001E","errorMessage":"down"})"});
  ZtResult result = Zt({"login", "-a", Url("api"), "--apikey", "my-api-key"});
  EXPECT_EQ(result.exit_code, 1);
  EXPECT_NE(result.out.find("Authenticating...\nThe targeted API endpoint could not be reached."),
            std::string::npos)
      << result.out;
}

TEST_F(LoginFlowTest, TracedLoginsShowNoSecret) {
  zt_.SetEnv("ZANTREL_TRACE", "true");
  struct Case {
    const char* name;
    std::vector<std::string> args;
    std::string answers;
  };
  const Case cases[] = {
      {"API key", {"--apikey", "my-api-key"}, ""},
      {"password typed", {"-u", "user@example.com"}, "secret-password\n"},
      {"password flag over the UAA",
       {"--no-iam", "-u", "user@example.com", "-p", "secret-password"},
       "\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> args = {"login", "-a", Url("api")};
    args.insert(args.end(), c.args.begin(), c.args.end());
    ZtResult result = Zt(args, c.answers);
    EXPECT_EQ(result.exit_code, 0) << result.out << result.err;
    EXPECT_NE((result.out + result.err).find("REQUEST:"), std::string::npos);  // traced at all
    auto stored = Stored();
    std::vector<std::string> secrets = {"my-api-key", "secret-password"};
    for (const std::string& token : {stored->IAMToken(), stored->UAAToken(),
                                     stored->IAMRefreshToken(), stored->UAARefreshToken()}) {
      if (!token.empty()) secrets.push_back(token.substr(token.find(' ') + 1));
    }
    for (const auto& secret : secrets) {
      EXPECT_EQ(result.out.find(secret), std::string::npos) << secret;
      EXPECT_EQ(result.err.find(secret), std::string::npos) << secret;
    }
  }
}

}  // namespace
}  // namespace zt::commands::root::testing
