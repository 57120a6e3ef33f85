/*
 * Tests how an API endpoint is normalized, set, shown and unset. A table drives
 * NormalizeAPIEndpoint directly; the other tests run the api command against a fake platform,
 * compare its output and then read the stored configuration back through Stored(). State carries
 * over between runs within one test, so the order of the runs matters: a login made first is what
 * a later change of endpoint must keep or clear. Replies have to be routed before the run that
 * asks for them.
 */
#include "commands/root/api.h"

#include <gtest/gtest.h>

#include "commands/root/root_fixture.h"

namespace zt::commands::root {
namespace {

using testing::RootCommandTest;
using zt::testing::FakeResponse;
using zt::testing::ZtResult;

TEST(NormalizeAPIEndpointTest, AddsHttpsAndDropsOneTrailingSlash) {
  // A colon is ambiguous in these inputs. Before digits it starts a port, so api.zt.localhost:8443
  // gains https; after a slash it belongs to the path, as in /a:b; in mailto:someone or before the
  // word https the input is refused. Only one trailing slash goes, so two leave one behind.
  struct Case {
    const char* typed;
    const char* normalized;  // nullptr: refused
  } cases[] = {
      {"api.zt.localhost", "https://api.zt.localhost"},
      {"api.zt.localhost/", "https://api.zt.localhost"},
      {"api.zt.localhost//", "https://api.zt.localhost/"},
      {"http://api.zt.localhost/", "http://api.zt.localhost"},
      {"https://api.zt.localhost:8443/v2", "https://api.zt.localhost:8443/v2"},
      {"//api.zt.localhost", "https://api.zt.localhost"},
      {"api.zt.localhost:8443", "https://api.zt.localhost:8443"},
      {"localhost:8443/", "https://localhost:8443"},
      {"api.zt.localhost/a:b", "https://api.zt.localhost/a:b"},
      {"", nullptr},
      {"mailto:someone", nullptr},
      {"https://", nullptr},
      {"https://bad host", nullptr},
      {"api.zt.localhost:https", nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    auto normalized = NormalizeAPIEndpoint(c.typed);
    if (c.normalized == nullptr) {
      // ASSERT rather than EXPECT, because error() on the next line may only be read when there is
      // no value; the opposite check below guards the dereference in the same way.
      ASSERT_FALSE(normalized.has_value()) << *normalized;
      EXPECT_TRUE(normalized.error().Is(ErrorKind::kParse)) << normalized.error().message();
    } else {
      ASSERT_TRUE(normalized.has_value()) << normalized.error().message();
      EXPECT_EQ(*normalized, c.normalized);
    }
  }
}

class ApiTest : public RootCommandTest {
 protected:
  // Builds the full output of a successful set. The first line echoes the endpoint as typed, the
  // later one shows it as stored, so typing a trailing slash gives two different spellings. The
  // text ends with the login hint, so it fits only runs that finish logged out.
  std::string SetOutput(const std::string& typed, const std::string& stored) const {
    return "Setting api endpoint to " + typed + "...\nOK\n\nAPI endpoint: " + stored +
           " (CF API version: 2.92.0)\nNot logged in. Use 'zt login' to log in.\n";
  }
};

TEST_F(ApiTest, SetsShowsAndUnsetsTheEndpoint) {
  // The added slash makes the typed and the stored form differ, so the checks below can tell which
  // one is printed and which one is saved.
  ZtResult set = Zt({"api", Url("api") + "/"});
  EXPECT_EQ(set.exit_code, 0) << set.err;
  EXPECT_EQ(set.out, SetOutput(Url("api") + "/", Url("api")));
  EXPECT_EQ(set.err, "");
  auto stored = Stored();
  EXPECT_EQ(stored->APIEndpoint(), Url("api"));
  EXPECT_EQ(stored->APIVersion(), "2.92.0");
  EXPECT_EQ(stored->IAMEndpoint(), Url("iam"));
  EXPECT_EQ(stored->Region().Name, "us-south");
  EXPECT_FALSE(stored->IsSSLDisabled());
  // The version check asked the built-in CLI information host, through the relay.
  EXPECT_EQ(relay_.Tunnels(), (std::vector<std::string>{"clis.cloud.zantrel.com:443"}));

  ZtResult show = Zt({"api"});
  EXPECT_EQ(show.exit_code, 0);
  EXPECT_EQ(show.out, "API endpoint: " + Url("api") + " (CF API version: 2.92.0)\n");

  // An endpoint given together with --unset is not set: the stored one is cleared, and the region
  // with it.
  ZtResult unset = Zt({"api", "--unset", Url("other")});
  EXPECT_EQ(unset.exit_code, 0);
  EXPECT_EQ(unset.out, "Unsetting api endpoint...\nOK\n\nNo api endpoint set.\n");
  EXPECT_EQ(Stored()->APIEndpoint(), "");
  EXPECT_EQ(Stored()->Region().ID, "");
}

TEST_F(ApiTest, WithoutEndpointShowsThePublicRegions) {
  ZtResult show = Zt({"api"});
  EXPECT_EQ(show.exit_code, 0) << show.err;
  EXPECT_EQ(show.out,
            "No api endpoint set. Use 'zt api' to set an endpoint\n\n"
            "Available public api endpoints are:\n"
            "Region     API Endpoint   \n"
            "us-south   https://api.us-south.zt.localhost   \n"
            "eu-gb      https://api.eu-gb.zt.localhost   \n");
  // Comparing with a one-element list also shows that no other host was reached through the relay,
  // the version check's host included.
  EXPECT_EQ(relay_.Tunnels(), (std::vector<std::string>{"regions.cloud.zantrel.com:443"}));

  // A failed listing is left out without a word.
  RoutePublicRegions("{}", 500);
  show = Zt({"api"});
  EXPECT_EQ(show.exit_code, 0);
  EXPECT_EQ(show.out, "No api endpoint set. Use 'zt api' to set an endpoint\n");
}

TEST_F(ApiTest, TheSameEndpointKeepsTheLoginAnotherOneLogsOut) {
  SetEndpoint();
  LogIn();
  ZtResult same = Zt({"api", Url("api")});
  EXPECT_EQ(same.exit_code, 0) << same.err;
  // Logged in: no login hint.
  EXPECT_EQ(same.out, "Setting api endpoint to " + Url("api") +
                          "...\nOK\n\nAPI endpoint: " + Url("api") + " (CF API version: 2.92.0)\n");
  EXPECT_TRUE(Stored()->IsLoggedIn());
  EXPECT_EQ(Stored()->SpaceFields().Name, "dev");

  // The new host needs its replies before the command runs, since setting an endpoint queries it.
  RouteEndpoint("other");
  ZtResult other = Zt({"api", Url("other")});
  EXPECT_EQ(other.exit_code, 0) << other.err;
  // SetOutput ends with the login hint, which the run above did not print, so this match already
  // shows the logout; the checks below confirm that the token, account, resource group,
  // organization and space went too.
  EXPECT_EQ(other.out, SetOutput(Url("other"), Url("other")));
  auto stored = Stored();
  EXPECT_FALSE(stored->IsLoggedIn());
  EXPECT_EQ(stored->IAMToken(), "");
  EXPECT_EQ(stored->Account().GUID, "");
  EXPECT_EQ(stored->ResourceGroup().GUID, "");
  EXPECT_EQ(stored->OrganizationFields().GUID, "");
  EXPECT_EQ(stored->SpaceFields().GUID, "");
}

TEST_F(ApiTest, PlainHttpWarnsBeforeOk) {
  zt_.SetEnv("KVRP_ENDPOINT", Url("kvrp"));
  platform_.RouteForHost("127.0.0.1", "GET", "/v2/info",
                         FakeResponse{200, R"({"api_version":"2.92.0"})"});
  ZtResult result = Zt({"api", platform_.http_url()});
  EXPECT_EQ(result.exit_code, 0) << result.err;
  EXPECT_EQ(result.out,
            "Setting api endpoint to " + platform_.http_url() +
                "...\nWarning: Insecure http API endpoint detected: secure https API "
                "endpoints are recommended\n\nOK\n\nAPI endpoint: " +
                platform_.http_url() +
                " (CF API version: 2.92.0)\nNot logged in. Use 'zt login' to log in.\n");
  EXPECT_EQ(Stored()->APIEndpoint(), platform_.http_url());
}

TEST_F(ApiTest, HostWithPortIsHttps) {
  // Typed without a scheme but with a port: the part before the colon must be read as a host, not
  // as a scheme, for the stored form to equal Url("api").
  std::string typed = "api.zt.localhost:" + std::to_string(platform_.https_port());
  ZtResult result = Zt({"api", typed});
  EXPECT_EQ(result.exit_code, 0) << result.err;
  EXPECT_EQ(result.out, SetOutput(typed, Url("api")));
}

TEST_F(ApiTest, AFailedRefreshLeavesNoEndpoint) {
  SetEndpoint();
  LogIn();
  RouteEndpoint("broken");
  // An empty error means that only the start of the output is compared. The percent sign in the
  // first description must come out unchanged, so server text may not be used as a format string.
  struct Case {
    const char* name;
    FakeResponse reply;
    std::string error;
  } cases[] = {
      {"server error", FakeResponse{500, R"({"code":10001,"description":"50% down"})"},
       "Error response from server. Status code: 500; description: 10001 50% down."},
      {"html", FakeResponse{200, "<html>maintenance</html>", "text/html"}, ""},
  };
  // The endpoint and login are set up once, before the loop: the first case starts logged in and
  // loses both, the second starts with neither.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    platform_.RouteForHost(Host("broken"), "GET", "/v2/info", c.reply);
    ZtResult result = Zt({"api", Url("broken")});
    EXPECT_EQ(result.exit_code, 1);
    std::string head = "Setting api endpoint to " + Url("broken") + "...\nFAILED\n";
    // Compares just the leading part, so the html case passes whatever wording follows FAILED.
    EXPECT_EQ(result.out.substr(0, head.size()), head) << result.out;
    if (!c.error.empty()) {
      EXPECT_EQ(result.out, head + c.error + "\n\n");
    }
    auto stored = Stored();
    EXPECT_EQ(stored->APIEndpoint(), "");
    EXPECT_FALSE(stored->IsLoggedIn());  // cleared for the changed endpoint, and stays so
  }
}

TEST_F(ApiTest, AnEndpointWithoutHostIsRefusedBeforeAnythingChanges) {
  SetEndpoint();
  LogIn();
  // An empty argument is not the same as none: zt api alone shows the endpoint, while zt api "" is
  // refused with exit code 1.
  for (const char* typed : {"", "https://"}) {
    SCOPED_TRACE(typed);
    ZtResult result = Zt({"api", typed});
    EXPECT_EQ(result.exit_code, 1);
    EXPECT_NE(result.out.find("FAILED\n"), std::string::npos) << result.out;
    EXPECT_EQ(Stored()->APIEndpoint(), Url("api"));
    EXPECT_TRUE(Stored()->IsLoggedIn());
  }
}

TEST_F(ApiTest, SelfSignedCertificateAndSkippingValidation) {
  // A second platform with its own port and a self-signed certificate. It answers for the same
  // host names as the fixture's, so the port tells the two apart, and it has to live until the
  // last run that contacts it.
  zt::testing::FakePlatform self_signed({.self_signed = true});
  const std::string endpoint = self_signed.https_url("api");
  self_signed.RouteForHost(Host("api"), "GET", "/v2/info",
                           FakeResponse{200, R"({"api_version":"2.92.0"})"});
  self_signed.RouteForHost(Host("kvrp"), "GET", "/v2/info", FakeResponse{200, "{}"});
  zt_.SetEnv("KVRP_ENDPOINT", self_signed.https_url("kvrp"));

  ZtResult refused = Zt({"api", endpoint});
  EXPECT_EQ(refused.exit_code, 1);
  EXPECT_EQ(refused.out, "Setting api endpoint to " + endpoint +
                             "...\nFAILED\nInvalid SSL Cert for " + Host("api") + ":" +
                             std::to_string(self_signed.https_port()) +
                             "\nTIP: Use 'zt api --skip-ssl-validation' to continue with an "
                             "insecure API endpoint\n\n");
  // The refused run stored nothing, so the next one starts again from an empty endpoint.
  EXPECT_EQ(Stored()->APIEndpoint(), "");

  ZtResult skipped = Zt({"api", endpoint, "--skip-ssl-validation"});
  EXPECT_EQ(skipped.exit_code, 0) << skipped.out << skipped.err;
  EXPECT_EQ(skipped.out, SetOutput(endpoint, endpoint));
  EXPECT_TRUE(Stored()->IsSSLDisabled());

  // Showing leaves the setting alone; setting without the switch turns validation on.
  EXPECT_EQ(Zt({"api"}).exit_code, 0);
  EXPECT_TRUE(Stored()->IsSSLDisabled());
  // The variable still points at the self-signed platform. The next run validates certificates
  // again, so it must not be sent there.
  zt_.UnsetEnv("KVRP_ENDPOINT");
  ZtResult validated = Zt({"api", Url("api")});
  EXPECT_EQ(validated.exit_code, 0) << validated.out;
  EXPECT_FALSE(Stored()->IsSSLDisabled());
}

}  // namespace
}  // namespace zt::commands::root
