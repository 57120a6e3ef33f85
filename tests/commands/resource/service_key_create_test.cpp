/*
 * Runs service-key-create against a fake platform and checks what is printed and, above all, the
 * JSON that is posted. The command takes a source, either an instance or an alias, finds the
 * service's roles through the catalog and IAM, may add a service ID to the parameters, and posts
 * the key. The fixture's constructor serves each of these steps, so a test changes just the words,
 * flags and typed input. Several matches for a name lead to a prompt, and for service IDs -f turns
 * that prompt into an error.
 */
#include <gtest/gtest.h>

#include "api/support/iam_service_fixture.h"
#include "commands/resource/resource_fixture.h"

namespace zt::commands::resource::testing {
namespace service_key_create_test {

constexpr const char* kInstanceCrn = "crn:v1:zantrel:public:cloud-db:us-south:a/account-1:i-1::";
constexpr const char* kWriterCrn = "crn:v1:zantrel:public:iam::::serviceRole:Writer";

// Every alias gets the same name and instance, so a lookup by name alone is ambiguous. The id is
// also the last segment of the CRN, which tells a test whose CRN was posted; the space ends
// scope_crn and comes back in the list of choices as the space ID.
std::string AliasJson(const std::string& id, const std::string& space) {
  return R"({"id":")" + id +
         R"(","name":"shared","resource_instance_id":"i-1",)"
         R"("crn":"crn:v1:zantrel:public:cf:us-south:a/account-1::alias:)" +
         id + R"(","scope_crn":"crn:v1:zantrel:public:cf:us-south:o/org-1::cf-space:)" + space +
         R"("})";
}

class ServiceKeyCreateTest : public ResourceCommandTest {
 protected:
  // GoogleTest builds a new fixture for each test, so routes and recorded requests start afresh
  // and a test may replace any of them.
  ServiceKeyCreateTest() {
    // The fragment ends in a comma because more members follow it in the session. Its group name,
    // default, appears in the progress line.
    WriteSession(R"("CloudName":"zantrel","CloudType":"public","ResourceGroup":{"GUID":"rg-1",)"
                 R"("Name":"default","State":"ACTIVE","Default":true,"QuotaID":"quota-1"},)");
    // The instance carries kInstanceCrn so that the posted source_crn can be compared with it.
    platform_.Route(
        "GET", "/v1/resource_instances/i-1",
        FakeResponse{200, InstanceJson("i-1", "db", "",
                                       R"("crn":")" + std::string(kInstanceCrn) + R"(",)")});
    platform_.Route("GET", "/api/v1/svc-1",
                    FakeResponse{200, R"({"id":"svc-1","name":"cloud-db","kind":"service"})"});
    // Writer stands among the service's own roles and Viewer among the platform extensions; the
    // command must search both, and its error message lists them in that order.
    platform_.RouteForHost(
        Host("iam"), "GET", "/acms/v1/roles",
        FakeResponse{200, R"({"supportedRoles":[{"id":")" + std::string(kWriterCrn) +
                              R"(","displayName":"Writer"}],"platformExtensions":)"
                              R"({"supportedRoles":[{"id":"crn:v1:zantrel:public:iam::::role:)"
                              R"(Viewer","displayName":"Viewer"}]}})"});
    // Two of the three share the name robot, which makes that name ambiguous; solo must stay out
    // of the choices, so the prompt offers 1 to 2.
    api::testing::RouteIAMPages(
        platform_, Host("iam"), "/serviceids",
        {api::testing::ServiceIDJson("s-1", "robot"), api::testing::ServiceIDJson("s-2", "robot"),
         api::testing::ServiceIDJson("s-3", "solo")},
        50);
    ServeInstances(
        "/v1/resource_aliases",
        {AliasJson("a-1", "space-1"), AliasJson("a-2", "space-2"), AliasJson("a-3", "space-3")});
    // The answer is the same whatever is posted, so the printed key proves nothing about the
    // request; tests read Body() for that. Its credentials mix a string, a large number, a nested
    // object and a null to exercise the printing of each.
    platform_.Route(
        "POST", "/v1/resource_keys",
        FakeResponse{201, R"({"id":"k-9","name":"creds","state":"active",)"
                          R"("created_at":"2018-03-05T14:07:09Z","source_crn":")" +
                              std::string(kInstanceCrn) +
                              R"(","credentials":{"url":"https://db","port":1234567,)"
                              R"("nested":{"c":1},"none":null},"parameters":{"role_crn":"r"}})"});
  }

  // Gives the latest POST, since requests are kept across the calls of one test. An empty string
  // means that no key was created.
  std::string Body() const {
    auto posts = platform_.RequestsTo("POST", "/v1/resource_keys");
    return posts.empty() ? "" : posts.back().body;
  }
};

constexpr const char* kProgress =
    "Creating service key in resource group default of account Zantrel Test as "
    "user@example.com...\n";

TEST_F(ServiceKeyCreateTest, CreatesTheKeyWithTheRoleInItsParametersAndShowsIt) {
  // The role_crn given by the user is overwritten with that of the chosen role, while the other
  // parameters stay. 12345678901234567890 is above the signed 64-bit maximum and a double would
  // round it, so it must pass through digit for digit.
  auto result = Zt({"service-key-create", "creds", "Writer", "--instance-id", "i-1", "-p",
                    R"({"z":[1,2.5],"role_crn":"mine","a":12345678901234567890})"});
  EXPECT_EQ(result.exit_code, 0) << result.out << result.err;
  // Credentials are printed in name order, not as served: nested, none, port, url. A null shows as
  // <nil> and 1234567 as 1.234567e+06, while the small number 1 stays plain. The parameters in the
  // answer are not shown.
  EXPECT_EQ(result.out, std::string(kProgress) +
                            "OK\n"
                            "Service key creds was created.\n"
                            "                  \n"
                            "Name:          creds   \n"
                            "ID:            k-9   \n"
                            "Created At:    Mon Mar  5 14:07:09 UTC 2018   \n"
                            "State:         active   \n"
                            "Credentials:                   \n"
                            "               nested:                 \n"
                            "                         c:   1         \n"
                            "                               \n"
                            "               none:     <nil>      \n"
                            "               port:     1.234567e+06      \n"
                            "               url:      https://db      \n"
                            "                  \n");
  EXPECT_EQ(Body(), std::string(R"({"name":"creds","source_crn":")") + kInstanceCrn +
                        R"(","parameters":{"a":12345678901234567890,"role_crn":")" + kWriterCrn +
                        R"(","z":[1,2.5]}})");
  // %2A is an encoded asterisk. The roles are asked for by the catalog entry's name, cloud-db, not
  // by its id svc-1, so the catalog must be read first.
  EXPECT_EQ(platform_.RequestsTo("GET", "/api/v1/svc-1").back().query, "include=%2A");
  EXPECT_EQ(platform_.RequestsTo("GET", "/acms/v1/roles").back().query, "serviceName=cloud-db");

  // Leaving out -p and giving the JSON null mean the same: the parameters start empty and receive
  // just the role. Viewer also covers a role from the platform extensions.
  for (const std::vector<std::string>& flags :
       {std::vector<std::string>{}, std::vector<std::string>{"-p", "null"}}) {
    std::vector<std::string> words{"service-key-create", "creds", "Viewer", "--instance-id", "i-1"};
    words.insert(words.end(), flags.begin(), flags.end());
    auto plain = Zt(words);
    EXPECT_EQ(plain.exit_code, 0) << plain.out;
    EXPECT_EQ(Body(), std::string(R"({"name":"creds","source_crn":")") + kInstanceCrn +
                          R"(","parameters":{"role_crn":"crn:v1:zantrel:public:iam::::role:)"
                          R"(Viewer"}})");
  }
}

TEST_F(ServiceKeyCreateTest, AServiceIDIsChosenOrRefusedWithForce) {
  // With -f there is no prompt to settle which robot is meant, so the command fails before
  // posting.
  auto forced = Zt({"service-key-create", "creds", "Writer", "--instance-id", "i-1",
                    "--service-id-name", "robot", "-f"});
  EXPECT_EQ(forced.exit_code, 1);
  EXPECT_NE(forced.out.find("FAILED\nMultiple service IDs found for service name robot\n"),
            std::string::npos)
      << forced.out;
  EXPECT_EQ(Body(), "");

  // The answer x is refused and the question repeated; 2 then picks the second robot, whose id s-2
  // ends the posted serviceid_crn.
  auto picked = Zt({"service-key-create", "creds", "Writer", "--instance-id", "i-1",
                    "--service-id-name", "robot"},
                   "x\n2\n");
  EXPECT_EQ(picked.exit_code, 0) << picked.out;
  EXPECT_NE(picked.out.find("Enter a number [1..2]:> x\nIncorrect input."), std::string::npos)
      << picked.out;
  EXPECT_EQ(Body(), std::string(R"({"name":"creds","source_crn":")") + kInstanceCrn +
                        R"(","parameters":{"role_crn":")" + kWriterCrn +
                        R"(","serviceid_crn":"crn:v1:zantrel:public:iam-identity::a/acct-1::)"
                        R"(serviceid:s-2"}})");
  // find returns 0 when the query begins with boundTo=, so the search for service IDs is
  // restricted by it.
  EXPECT_EQ(platform_.RequestsTo("GET", "/serviceids").back().query.find("boundTo="), 0u);
}

TEST_F(ServiceKeyCreateTest, AnAliasOfSeveralIsChosenAndAnEmptyAnswerCreatesNothing) {
  const std::string choices = std::string(kProgress) +
                              "\n"
                              "Multiple service aliases found. Select one to continue:\n"
                              "1. ID: a-1, service instance ID: i-1, space ID: space-1\n"
                              "2. ID: a-2, service instance ID: i-1, space ID: space-2\n"
                              "3. ID: a-3, service instance ID: i-1, space ID: space-3\n";
  // SHARED finds aliases named shared, so case is ignored here. A blank line cancels: exit code 0
  // and nothing posted.
  auto empty = Zt({"service-key-create", "creds", "Writer", "--alias-name", "SHARED"}, "\n");
  EXPECT_EQ(empty.exit_code, 0) << empty.out;
  EXPECT_EQ(empty.out.rfind(choices, 0), 0u) << empty.out;
  EXPECT_EQ(empty.out.substr(empty.out.size() - 2), "\n\n");
  // The alias is chosen before its instance is fetched, so a cancelled choice costs no instance
  // request.
  EXPECT_TRUE(platform_.RequestsTo("GET", "/v1/resource_instances/i-1").empty());
  EXPECT_EQ(Body(), "");

  // Input that ends without a line is an error, unlike the blank line above.
  auto ended = Zt({"service-key-create", "creds", "Writer", "--alias-name", "shared"}, "");
  EXPECT_EQ(ended.exit_code, 1);
  EXPECT_NE(ended.out.find("FAILED\nCould not read from input: "), std::string::npos) << ended.out;

  // The posted source is the CRN of the third alias itself, not that of the instance i-1 behind
  // it.
  auto chosen = Zt({"service-key-create", "creds", "Writer", "--alias-name", "shared"}, "3\n");
  EXPECT_EQ(chosen.exit_code, 0) << chosen.out;
  EXPECT_NE(Body().find(R"("source_crn":"crn:v1:zantrel:public:cf:us-south:a/account-1::alias:)"
                        R"(a-3")"),
            std::string::npos)
      << Body();
}

TEST_F(ServiceKeyCreateTest, ErrorsAndUsage) {
  // Role names are matched with their case, unlike alias names: writer does not find Writer.
  auto role = Zt({"service-key-create", "creds", "writer", "--instance-id", "i-1"});
  EXPECT_EQ(role.exit_code, 1);
  EXPECT_NE(role.out.find("FAILED\nRole writer was not found. Valid roles are Writer, Viewer.\n"),
            std::string::npos)
      << role.out;
  auto instance = Zt({"service-key-create", "creds", "Writer", "--instance-name", "none"});
  ServeInstances("/v1/resource_instances", {});
  EXPECT_EQ(instance.exit_code, 1);
  EXPECT_EQ(Body(), "");

  // With config.json emptied, the cases below still report their own errors, so flags and the
  // parameter file are checked before the session's contents matter.
  Write(runner_.config_dir() + "/config.json", "{}");
  Write(runner_.config_dir() + "/.cf/config.json", R"({"ConfigVersion":3})");
  // first_line is compared as the beginning of the output and may be part of a line. In the last
  // case an empty --alias-id counts as a given flag, so the command gets past the flag check and
  // fails on the missing file with 1, not 2.
  struct Case {
    std::vector<std::string> words;
    int exit_code;
    std::string first_line;
  } cases[] = {
      {{"service-key-create", "k", "Writer", "--instance-id", "i-1", "--alias-name", "a"},
       2,
       "Specify one flag in '--instance-id', '--instance-name', '--alias-id' and "
       "'--alias-name'.\n"},
      {{"service-key-create", "k", "Writer"}, 2, "Specify one flag in"},
      {{"service-key-create", "k", "--alias-id", "a"}, 2, "FAILED\nIncorrect Usage."},
      {{"service-key-create", "k", "Writer", "--alias-id", "", "-p", "@missing.json"},
       1,
       "FAILED\nCould not read file 'missing.json': "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.first_line);
    auto result = Zt(c.words);
    EXPECT_EQ(result.exit_code, c.exit_code);
    EXPECT_EQ(result.out.rfind(c.first_line, 0), 0u) << result.out;
  }
}

}  // namespace service_key_create_test
}  // namespace zt::commands::resource::testing
