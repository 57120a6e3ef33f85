/*
 * Follows service-instance-create from its arguments through the catalog to the POST that creates
 * the instance. The catalog is searched for the service, then for its plan, then for the plan's
 * deployment at the location, whose target_crn goes into the request. The fixture serves one good
 * path and several entries that are refused at different steps. Failures found in the arguments or
 * parameters send no request, while catalog failures come after the progress line but before any
 * POST.
 */
#include <gtest/gtest.h>

#include "commands/resource/resource_fixture.h"

namespace zt::commands::resource::testing {
namespace {

constexpr const char* kProgress =
    "Creating service instance db in resource group default of account Zantrel Test as "
    "user@example.com...\n";

// The active flag and the kind are the parts the tests vary: an inactive service and a kind of
// runtime are refused with different messages.
std::string CatalogEntry(const std::string& id, const std::string& name, const std::string& kind,
                         bool active = true) {
  return R"({"id":")" + id + R"(","name":")" + name + R"(","kind":")" + kind + R"(","active":)" +
         (active ? "true" : "false") + R"(,"metadata":{"service":{"rc_provisionable":true}}})";
}

// The resource ends the target_crn and carries the location after a prefix: zantrel-us-south is
// offered as us-south and staging-eu-gb as eu-gb. The rc flag decides whether an instance can be
// created there.
std::string DeploymentJson(const std::string& id, const std::string& resource, bool rc) {
  return R"({"id":")" + id + R"(","metadata":{"rc_compatible":)" + (rc ? "true" : "false") +
         R"(,"deployment":{"target_crn":"crn:v1:zantrel:public:globalcatalog::::deployment:)" +
         resource + R"("}}})";
}

class ServiceInstanceCreateTest : public ResourceCommandTest {
 protected:
  ServiceInstanceCreateTest() {
    // Only cloud-db can be created: sleepy is inactive and node is a runtime.
    ServeCatalog("/api/v1", {CatalogEntry("svc-1", "cloud-db", "service"),
                             CatalogEntry("svc-2", "sleepy", "service", false),
                             CatalogEntry("svc-3", "node", "runtime")});
    ServeCatalog("/api/v1/svc-1/plan", {R"({"id":"plan-1","name":"lite"})"});
    // d-3 is not compatible, so eu-zt is a known location that still cannot be used.
    ServeCatalog("/api/v1/plan-1/deployment", {DeploymentJson("d-1", "zantrel-us-south", true),
                                               DeploymentJson("d-2", "staging-eu-gb", true),
                                               DeploymentJson("d-3", "zantrel-eu-zt", false)});
    // The empty tag in the answer shows that the table joins tags without dropping blanks, as in
    // "a, , b".
    platform_.Route("POST", "/v1/resource_instances",
                    FakeResponse{201, InstanceJson("i-9", "db", "zantrel-us-south",
                                                   R"("tags":["a","","b"],)")});
  }

  // The text (none) stands for no POST, so a failed comparison tells a request that was never sent
  // from one with a wrong body.
  std::string CreateBody() const {
    auto posts = Requests("POST", "/v1/resource_instances");
    return posts.empty() ? "(none)" : posts.back().body;
  }
};

TEST_F(ServiceInstanceCreateTest, CreatesTheInstanceAtThePlansDeploymentForTheLocation) {
  auto result = Zt({"service-instance-create", "db", "cloud-db", "lite", "us-south"});

  EXPECT_EQ(result.exit_code, 0) << result.out;
  EXPECT_EQ(result.out, std::string(kProgress) +
                            "OK\n"
                            "Service instance db was created.\n"
                            "Name   Location   State    Type               Tags   \n"
                            "db     us-south   active   service_instance   a, , b   \n");
  EXPECT_EQ(
      CreateBody(),
      R"({"name":"db","resource_plan_id":"plan-1","resource_group_id":"rg-1",)"
      R"("target_crn":"crn:v1:zantrel:public:globalcatalog::::deployment:zantrel-us-south"})");
  // The search encodes the asterisk as %2A, while the deployment listing sends it bare; the
  // queries are compared as text, so the two forms must not be mixed up.
  auto searches = Requests("GET", "/api/v1");
  ASSERT_FALSE(searches.empty());
  EXPECT_EQ(searches[0].host, Host("catalog"));
  EXPECT_EQ(searches[0].query, "include=%2A&q=cloud-db");
  EXPECT_EQ(Requests("GET", "/api/v1/plan-1/deployment").at(0).query, "include=*");
}

TEST_F(ServiceInstanceCreateTest, SendsTagsAsTypedAndParametersWithTheirNumbersExact) {
  // Object keys come out sorted and numbers in their shortest form: 1.0 becomes 1 and 2.50 becomes
  // 2.5. The integer 12345678901234567890 is above the signed 64-bit maximum and would lose digits
  // as a double, yet it stays exact. Tags are split at commas without trimming, so "a, b" keeps
  // the space before b. Parameters of {} or null leave the member out.
  struct Case {
    std::vector<std::string> flags;
    // Starts and ends with a comma because it sits between two fixed pieces of the body; with
    // nothing to add it is a single comma.
    std::string body_tail;  // after "resource_group_id"
  } cases[] = {
      {{"-t", "a,,b", "-p", R"({"z":{"y":1.0,"b":12345678901234567890},"a":[2.50,-7]})"},
       R"(,"tags":["a","","b"],"parameters":{"a":[2.5,-7],"z":{"b":12345678901234567890,"y":1}},)"},
      {{"--tags", "a, b", "--parameters", "{}"}, R"(,"tags":["a"," b"],)"},
      {{"-p", "null"}, ","},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.flags.back());
    std::vector<std::string> words{"service-instance-create", "db", "cloud-db", "lite", "us-south"};
    words.insert(words.end(), c.flags.begin(), c.flags.end());
    auto result = Zt(words);
    EXPECT_EQ(result.exit_code, 0) << result.out;
    EXPECT_EQ(
        CreateBody(),
        R"({"name":"db","resource_plan_id":"plan-1","resource_group_id":"rg-1")" + c.body_tail +
            R"("target_crn":"crn:v1:zantrel:public:globalcatalog::::deployment:zantrel-us-south"})");
  }
}

TEST_F(ServiceInstanceCreateTest, ReadsParametersFromAFileInTheHomeDirectory) {
  // The @ prefix names a file to read, and ~ stands for the home directory of the runner, so the
  // file is written there.
  Write(runner_.home() + "/p.json", R"({"plan":"x"})");
  auto result =
      Zt({"service-instance-create", "db", "cloud-db", "lite", "us-south", "-p", "@~/p.json"});
  EXPECT_EQ(result.exit_code, 0) << result.out;
  EXPECT_NE(CreateBody().find(R"("parameters":{"plan":"x"})"), std::string::npos) << CreateBody();
}

TEST_F(ServiceInstanceCreateTest, BadParametersFailBeforeTheProgressLineAndSendNothing) {
  // Covers text that is not complete JSON, JSON that is not an object, and files that cannot be
  // read. 1e400 is valid JSON but exceeds the range of a double, so it is refused as well.
  struct Case {
    std::string value;
    std::string message;
  } cases[] = {
      {"{", "unexpected end of JSON input"},
      {"", "unexpected end of JSON input"},
      {"[1]", "array"},
      {R"({"a":1e400})", "unsupported value"},
      {"@missing.json", "missing.json"},
      {"@~other/p.json", "cannot expand user-specific home dir"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    auto result =
        Zt({"service-instance-create", "db", "cloud-db", "lite", "us-south", "-p", c.value});
    EXPECT_EQ(result.exit_code, 1);
    // FAILED at the very start of the output proves that the progress line was not printed first.
    EXPECT_EQ(result.out.rfind("FAILED\n", 0), 0u) << result.out;
    EXPECT_NE(result.out.find(c.message), std::string::npos) << result.out;
  }
  EXPECT_EQ(platform_.RequestCount(), 0u);
}

// One argument too few and one too many both end in the usage error with exit code 2.
TEST_F(ServiceInstanceCreateTest, RefusesTheWrongNumberOfArgumentsBeforeAnything) {
  for (std::vector<std::string> words :
       {std::vector<std::string>{"service-instance-create", "db", "cloud-db", "lite"},
        std::vector<std::string>{"service-instance-create", "db", "cloud-db", "lite", "us-south",
                                 "more"}}) {
    auto result = Zt(words);
    EXPECT_EQ(result.exit_code, 2);
    EXPECT_EQ(result.out.rfind("FAILED\nIncorrect Usage.\n\n", 0), 0u) << result.out;
  }
  EXPECT_EQ(platform_.RequestCount(), 0u);
}

TEST_F(ServiceInstanceCreateTest, ExplainsWhyNothingCanBeCreated) {
  // svc-9 is not among the served entries, so the command goes on to ask for it as an ID and gets
  // this 404.
  platform_.Route("GET", "/api/v1/svc-9", FakeResponse{404, R"({"message":"not found"})"});
  // plan-2 is not in the plan list of cloud-db but can be read by its ID. Its empty deployment
  // list then stops the command one step later than the unknown plan-x.
  ServeCatalog("/api/v1/plan-2/deployment", {});
  platform_.Route("GET", "/api/v1/plan-2", FakeResponse{200, R"({"id":"plan-2","name":"big"})"});
  // Locations are compared with their letter case, so US-SOUTH is invalid although us-south
  // exists. The valid ones listed include eu-zt, which is refused by another rule in the next
  // case.
  struct Case {
    std::vector<std::string> args;
    std::string error;
  } cases[] = {
      {{"cloud-db", "lite", "US-SOUTH"},
       "The location US-SOUTH you specified is not valid to the service plan lite. Valid "
       "location(s) are: us-south, eu-gb, eu-zt."},
      {{"cloud-db", "lite", "eu-zt"},
       "Cannot create instance of service cloud-db with service plan lite on Location eu-zt\n"
       "Use 'zt service create' if the service is a Cloud Foundry service"},
      {{"sleepy", "lite", "us-south"}, "Service sleepy is not active."},
      {{"node", "lite", "us-south"},
       "Cannot create instance of service node\n"
       "Use 'zt service create' if the service is a Cloud Foundry service"},
      {{"svc-9", "lite", "us-south"}, "Service svc-9 was not found."},
      {{"cloud-db", "plan-2", "us-south"}, "No deployment found for service plan plan-2."},
      {{"cloud-db", "plan-x", "us-south"}, "Service Plan plan-x was not found."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args[0] + " " + c.args[1] + " " + c.args[2]);
    std::vector<std::string> words{"service-instance-create", "db"};
    words.insert(words.end(), c.args.begin(), c.args.end());
    auto result = Zt(words);
    EXPECT_EQ(result.exit_code, 1);
    EXPECT_EQ(result.out, std::string(kProgress) + "FAILED\n" + c.error + "\n\n");
  }
  // None of the cases may get as far as creating something.
  EXPECT_TRUE(Requests("POST", "/v1/resource_instances").empty());
  EXPECT_EQ(Requests("GET", "/api/v1/svc-9").at(0).query, "include=%2A");
}

TEST_F(ServiceInstanceCreateTest, AsksWhichOfSeveralEntriesOfTheNameIsMeant) {
  // The second entry is a child of the first, and the question lists both, so matches are gathered
  // from nested entries too.
  ServeCatalog("/api/v1", {R"({"id":"svc-1","name":"cloud-db","kind":"service","active":true,
      "metadata":{"service":{}},"children":[{"id":"svc-5","name":"cloud-db","kind":"iaas"}]})"});
  const std::string question =
      "\nMultiple services found. Select one to continue:\n"
      "1. Name: cloud-db, ID: svc-1, Kind: service,\n"
      "2. Name: cloud-db, ID: svc-5, Kind: iaas,\n"
      "Enter a number> ";
  // A blank answer does not fall back to the first entry, which is active and would succeed; it
  // ends in an error. The end of input is a failed read.
  struct Case {
    std::string input;
    int exit_code;
    std::string after_question;
  } cases[] = {
      {"1\n", 0, "1\nOK\n"},
      {"\n", 1, "\n\nFAILED\nService cloud-db is not active.\n\n"},
      {"", 1, "FAILED\nCould not read from input: "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.input);
    auto result = Zt({"service-instance-create", "db", "cloud-db", "lite", "us-south"}, c.input);
    EXPECT_EQ(result.exit_code, c.exit_code);
    // Compares just the beginning, because what follows is the result table in one case and the
    // text of the read error in another.
    EXPECT_EQ(result.out.substr(
                  0, std::string(kProgress).size() + question.size() + c.after_question.size()),
              kProgress + question + c.after_question);
  }
  // The requests of the three cases add up here, and only the answer 1 leads to a POST.
  EXPECT_EQ(Requests("POST", "/v1/resource_instances").size(), 1u);
}

}  // namespace
}  // namespace zt::commands::resource::testing
