#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "api/support/iam_routes.h"
#include "commands/resource/resource_platform.h"

namespace zt::commands::resource::testing {
namespace {

constexpr const char* kAliasCrn = "crn:v1:zantrel:public:cf:us-south:a/account-1::alias:a-1";
constexpr const char* kWriterCrn = "crn:v1:zantrel:public:iam::::serviceRole:Writer";

std::string AppCrn(const std::string& app) {
  return "crn:v1:zantrel:public:zantrel:us-south:s/space-1::cf-application:" + app;
}

std::string BindingJson(const std::string& id, const std::string& source, const std::string& app,
                        const std::string& extra = "") {
  return R"({"id":")" + id + R"(","source_crn":")" + source + R"(","target_crn":")" + AppCrn(app) +
         R"(",)" + extra + R"("state":"active"})";
}

std::string ReadGolden(const std::string& name) {
  std::ifstream file(std::string(ZT_TESTS_DIR) + "/commands/resource/golden/" + name,
                     std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(file), {});
}

class ServiceBindingsTest : public ResourceCommandTest {
 protected:
  ServiceBindingsTest() {
    WriteSession(R"("CloudName":"zantrel","CloudType":"public","ResourceGroup":{"GUID":"rg-1",)"
                 R"("Name":"default","State":"ACTIVE","Default":true,"QuotaID":"quota-1"},)");
    TargetOrgAndSpace();
    ServeInstances("/v1/resource_aliases",
                   {R"({"id":"a-1","name":"MyAlias","resource_instance_id":"i-1","crn":")" +
                        std::string(kAliasCrn) +
                        R"(","scope_crn":"crn:v1:zantrel:public:cf:us-south:o/org-1::)"
                        R"(cf-space:space-1"})",
                    R"({"id":"a-2","name":"lonely","resource_instance_id":"i-1",)"
                    R"("crn":"crn:v1:zantrel:public:cf:us-south:a/account-1::alias:a-2",)"
                    R"("scope_crn":"crn:v1:zantrel:public:cf:us-south:o/org-1::cf-space:space-1"})"});
    api::testing::RouteSpaceSummary(
        platform_, Host("api"), "space-1",
        R"({"apps":[{"guid":"app-1","name":"MyApp"},{"guid":"app-2","name":"myapp"},)"
        R"({"guid":"app-3","name":"web"}],"services":[]})");
    ServeInstances(
        "/v1/resource_bindings",
        {BindingJson("b-1", kAliasCrn, "app-3",
                     R"("parameters":{"role_crn":"r","limits":{"cpu":1000000,"tags":["x",2]},)"
                     R"("none":null,"list":[1,2]},"credentials":{"password":"s3cret-pw"},)"),
         BindingJson("b-2", "crn:v1:zantrel:public:cf:us-south:a/account-1::alias:a-9", "app-1"),
         BindingJson("b-3", kAliasCrn, "APP-1"), BindingJson("b-4", kAliasCrn, "app-1")},
        2);
    platform_.Route("GET", "/v1/resource_instances/i-1",
                    FakeResponse{200, InstanceJson("i-1", "db", "")});
    platform_.Route("GET", "/api/v1/svc-1",
                    FakeResponse{200, R"({"id":"svc-1","name":"cloudant","kind":"service",)"
                                      R"("metadata":{"service":{"bindable":true}}})"});
    platform_.RouteForHost(
        Host("iam"), "GET", "/acms/v1/roles",
        FakeResponse{200, R"({"supportedRoles":[{"id":")" + std::string(kWriterCrn) +
                              R"(","displayName":"Writer"}]})"});
    api::testing::RouteIAMPages(platform_, Host("iam"), "/serviceids",
                                {api::testing::ServiceIDJson("s-1", "robot"),
                                 api::testing::ServiceIDJson("s-2", "robot")},
                                50);
    platform_.Route("POST", "/v1/resource_bindings",
                    FakeResponse{201, BindingJson("b-9", kAliasCrn, "app-1")});
    platform_.Route("DELETE", "/v1/resource_bindings/*", FakeResponse{204, ""});
  }

  std::string Body() const {
    auto posts = platform_.RequestsTo("POST", "/v1/resource_bindings");
    return posts.empty() ? "" : posts.back().body;
  }
};

TEST_F(ServiceBindingsTest, CreatesTheBindingWithTheRoleAndTheServiceID) {
  auto result = Zt({"service-binding-create", "myalias", "MYAPP", "Writer", "-p",
                    R"({"role_crn":"mine","n":10})", "--service-id-name", "robot"},
                   "2\n");
  EXPECT_EQ(result.exit_code, 0) << result.out << result.err;
  EXPECT_EQ(result.out.rfind("Binding service alias myalias to app MYAPP in space dev...\n", 0), 0u);
  EXPECT_EQ(result.out.substr(result.out.size() - 36), "OK\nService binding b-9 was created.\n");
  EXPECT_EQ(Body(), std::string(R"({"source_crn":")") + kAliasCrn + R"(","target_crn":")" +
                        AppCrn("app-1") + R"(","parameters":{"n":10,"role_crn":")" + kWriterCrn +
                        R"(","serviceid_crn":"crn:v1:zantrel:public:iam-identity::a/acct-1::)"
                        R"(serviceid:s-2"}})");

  auto plain = Zt({"service-binding-create", "MyAlias", "web", "Writer", "-p", "null"});
  EXPECT_EQ(plain.exit_code, 0) << plain.out;
  EXPECT_EQ(Body(), std::string(R"({"source_crn":")") + kAliasCrn + R"(","target_crn":")" +
                        AppCrn("app-3") + R"(","parameters":{"role_crn":")" + kWriterCrn + R"("}})");

  auto forced = Zt({"service-binding-create", "MyAlias", "web", "Writer", "--service-id-name",
                    "robot", "-f"});
  EXPECT_EQ(forced.exit_code, 1);
  EXPECT_NE(forced.out.find("FAILED\nMultiple service IDs found for service name robot\n"),
            std::string::npos);
}

TEST_F(ServiceBindingsTest, TheRoleIsCheckedBeforeBindabilityAndBindabilityBeforeTheApp) {
  platform_.Route("GET", "/api/v1/svc-1",
                  FakeResponse{200, R"({"id":"svc-1","name":"cloudant","kind":"service",)"
                                    R"("metadata":{"service":{"bindable":false}}})"});
  struct Case {
    std::string role;
    std::string error;
  } cases[] = {
      {"writer", "Role writer was not found. Valid roles are Writer."},
      {"Writer",
       "Cannot create binding for alias myalias. Service cloudant doesn't support binding."},
  };
  for (const Case& c : cases) {
    auto result = Zt({"service-binding-create", "myalias", "no-such-app", c.role});
    EXPECT_EQ(result.exit_code, 1);
    EXPECT_NE(result.out.find("FAILED\n" + c.error + "\n"), std::string::npos) << result.out;
  }
  EXPECT_TRUE(Requests("GET", "/v2/spaces/space-1/summary").empty());
  auto missing = Zt({"service-binding-create", "nothing", "web", "Writer"});
  EXPECT_NE(missing.out.find("FAILED\nCould not get service alias 'nothing'.\nService alias "
                             "nothing was not found.\n"),
            std::string::npos)
      << missing.out;
  EXPECT_EQ(Body(), "");
}

TEST_F(ServiceBindingsTest, ListsTheBindingsOfTheAliasWithTheirApplications) {
  // GUIDs of applications compare in any letter case.
  auto fine = Zt({"service-bindings", "myalias"});
  EXPECT_EQ(fine.exit_code, 0) << fine.out;
  EXPECT_EQ(fine.out,
            "Retrieving bindings of service alias myalias in resource group default and space "
            "dev...\n"
            "OK\n"
            "ID    Target App Name   \n"
            "b-1   web   \n"
            "b-3   MyApp   \n"
            "b-4   MyApp   \n");
  EXPECT_EQ(Requests("GET", "/v2/spaces/space-1/summary").size(), 3u);

  ServeInstances("/v1/resource_bindings",
                 {BindingJson("b-1", kAliasCrn, "app-3"), BindingJson("b-7", kAliasCrn, "app-7")});
  auto elsewhere = Zt({"service-bindings", "myalias"});
  EXPECT_EQ(elsewhere.exit_code, 1);
  EXPECT_EQ(elsewhere.out,
            "Retrieving bindings of service alias myalias in resource group default and space "
            "dev...\nFAILED\nApp 'app-7' was not found.\n\n");

  auto none = Zt({"service-bindings", "lonely"});
  EXPECT_EQ(none.exit_code, 0);
  EXPECT_EQ(none.out.substr(none.out.find("\n") + 1), "No service bindings found\n");
}

TEST_F(ServiceBindingsTest, ShowsTheBindingWithNestedParametersAndNoCredentials) {
  runner_.SetEnv("ZANTREL_TRACE", "true");
  auto shown = Zt({"service-binding", "myalias", "web"});
  EXPECT_EQ(shown.exit_code, 0) << shown.out;
  EXPECT_EQ(shown.out, ReadGolden("service_binding_details.txt"));
  EXPECT_NE(shown.err.find("/v1/resource_bindings"), std::string::npos);
  EXPECT_EQ((shown.out + shown.err).find("s3cret-pw"), std::string::npos);

  runner_.SetEnv("ZANTREL_TRACE", "false");
  auto id = Zt({"service-binding", "myalias", "myapp", "--id"});
  EXPECT_EQ(id.exit_code, 0);
  // The first application of that name in any case, and the binding whose target holds its
  // GUID exactly.
  EXPECT_EQ(id.out, "b-4\n");

  auto unbound = Zt({"service-binding", "lonely", "web", "--id"});
  EXPECT_EQ(unbound.exit_code, 1);
  EXPECT_EQ(unbound.out, "FAILED\nService binding was not found.\n\n");
}

TEST_F(ServiceBindingsTest, DeletesOnlyAfterAYes) {
  const std::string progress = "Unbinding service alias myalias from app web in space dev...\n";
  const std::string question = "\nDo you really want to unbind 'web' from 'myalias'? [y/N]> ";
  const std::string cancelled = "The operation was cancelled by user.\n";
  const std::string removed = "OK\nService binding b-1 is deleted successfully\n";
  struct Case {
    std::vector<std::string> flags;
    std::string input;
    std::string out;
    std::size_t deletes;
  } cases[] = {
      {{}, "y\n", progress + question + "y\n" + removed, 1},
      {{}, "\n", progress + question + "\n" + cancelled, 0},
      {{},
       "what\nno\n",
       progress + question + "what\nPlease enter 'y', 'n', 'yes' or 'no'.\n" + question.substr(1) +
           "no\n" + cancelled,
       0},
      {{}, "", progress + question + cancelled, 0},
      {{"--force"}, "", progress + removed, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.input);
    platform_.ClearRequests();
    std::vector<std::string> words{"service-binding-delete", "myalias", "web"};
    words.insert(words.end(), c.flags.begin(), c.flags.end());
    auto result = Zt(words, c.input);
    EXPECT_EQ(result.exit_code, 0);
    EXPECT_EQ(result.out, c.out);
    auto deletes = Requests("DELETE", "/v1/resource_bindings/b-1");
    ASSERT_EQ(deletes.size(), c.deletes);
    if (!deletes.empty()) {
      EXPECT_EQ(deletes[0].query, "id=b-1");
    }
  }
  auto missing = Zt({"service-binding-delete", "lonely", "web"}, "y\n");
  EXPECT_EQ(missing.exit_code, 1);
  EXPECT_EQ(missing.out.find("Do you really"), std::string::npos);
}

TEST_F(ServiceBindingsTest, UsageAndParameterErrors) {
  Write(runner_.config_dir() + "/config.json", "{}");
  Write(runner_.config_dir() + "/.cf/config.json", R"({"ConfigVersion":3})");
  struct Case {
    std::vector<std::string> words;
    int exit_code;
    std::string first_line;
  } cases[] = {
      {{"service-binding-create", "a", "b"}, 2, "FAILED\nIncorrect Usage."},
      {{"service-bindings"}, 2, "FAILED\nIncorrect Usage."},
      {{"service-binding", "a"}, 2, "FAILED\nIncorrect Usage."},
      {{"service-binding-delete", "a", "b", "c"}, 2, "FAILED\nIncorrect Usage."},
      {{"service-binding-create", "a", "b", "c", "-p", "[]"},
       1,
       "FAILED\nParameters value is not a valid JSON string.\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.words[0]);
    auto result = Zt(c.words);
    EXPECT_EQ(result.exit_code, c.exit_code);
    EXPECT_EQ(result.out.rfind(c.first_line, 0), 0u) << result.out;
  }
  EXPECT_EQ(platform_.RequestCount(), 0u);
}

}  // namespace
}  // namespace zt::commands::resource::testing
