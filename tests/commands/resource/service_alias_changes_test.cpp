/*
 * Runs "service-alias-create" and "service-alias-update" through the built zt and compares exit
 * codes, output and the JSON bodies that reach the platform. One fixture serves instances to
 * create aliases for, the other serves existing aliases to update, and both target an org and a
 * space first. Tests then rewrite the configuration or replace a route to bring about their case,
 * and clear the recorded requests where a count must cover one run only.
 */
#include <gtest/gtest.h>

#include "commands/resource/resource_platform.h"

namespace zt::commands::resource::testing {
namespace {

// The platform's answer to a creation. Its name "Shared" differs from the typed "shared", so the
// output shows which of its lines use the answer and which use the argument.
constexpr const char* kCreated =
    R"({"id":"a-9","name":"Shared","resource_instance_id":"i-2","state":"active",)"
    R"("tags":["a","b,c"],"parameters":{"n":10,"x":0.5},)"
    R"("scope_crn":"crn:v1:zantrel:public:cf:us-south:o/org-1::cf-space:space-1"})";

class ServiceAliasChangesTest : public ResourceCommandTest {
 protected:
  ServiceAliasChangesTest() {
    TargetOrgAndSpace();
    // Two instances share the name "db" to force a choice, while "cache" is unique and resolves
    // without one.
    ServeInstances("/v1/resource_instances",
                   {InstanceJson("i-1", "db", ""), InstanceJson("i-2", "db", ""),
                    InstanceJson("i-3", "cache", "")});
    // The only instance that can be read by its id. The tests give it to --instance-id, and the
    // result table takes the name "db" from it.
    platform_.Route("GET", "/v1/resource_instances/i-2",
                    FakeResponse{200, InstanceJson("i-2", "db", "")});
    platform_.Route("POST", "/v1/resource_aliases", FakeResponse{201, kCreated});
  }
};

TEST_F(ServiceAliasChangesTest, ParameterErrorsComeFirstEvenLoggedOut) {
  // Both files lose their session, so a login check that ran first would replace the expected
  // parameter errors with its own message.
  Write(runner_.config_dir() + "/config.json", "{}");
  Write(runner_.config_dir() + "/.cf/config.json", R"({"ConfigVersion":3})");
  // One file holds valid JSON that is not an object, the other JSON that breaks off after the
  // colon. Both are refused, with different reasons.
  Write(runner_.config_dir() + "/array.json", "[1]");
  Write(runner_.config_dir() + "/broken.json", "{\"a\":");
  const std::string dir = runner_.config_dir();
  // A value is either the JSON itself or "@" and a path, so a lone "@" names an empty path. Arrays
  // are refused because parameters must be an object, and 1e999 because it exceeds the range of a
  // double, about 1.8e308.
  struct Case {
    std::string value;
    std::string error;
  } cases[] = {
      {"", "Parameters value is not a valid JSON string."},
      {"[1,2]", "Parameters value is not a valid JSON string."},
      {"{\"a\":1e999}", "Parameters value is not a valid JSON string."},
      {"@", "Could not read file '': "},
      {"@" + dir + "/missing.json", "Could not read file '" + dir + "/missing.json': "},
      {"@" + dir + "/array.json", "File '" + dir + "/array.json' is not a valid JSON file.\nError: "},
      {"@" + dir + "/broken.json",
       "File '" + dir + "/broken.json' is not a valid JSON file.\nError: unexpected end"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    auto create = Zt({"service-alias-create", "x", "--instance-id", "i-2", "-p", c.value});
    EXPECT_EQ(create.exit_code, 1);
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    // It leaves open the reason after the message, which differs with the cause.
    EXPECT_EQ(create.out.rfind("FAILED\n" + c.error, 0), 0u) << create.out << create.err;
    auto update = Zt({"service-alias-update", "x", "--parameters", c.value});
    EXPECT_EQ(update.exit_code, 1);
    EXPECT_EQ(update.out.rfind("FAILED\n" + c.error, 0), 0u) << update.out;
  }
  // Neither command may contact the platform with bad parameters, and this count covers every run
  // of the loop.
  EXPECT_EQ(platform_.RequestCount(), 0u);
}

TEST_F(ServiceAliasChangesTest, CreatesTheAliasInTheTargetedSpaceWithTagsAndExactNumbers) {
  // The file has "x" before "n", but the body and the table below have "n" first: the keys are
  // written in sorted order.
  Write(runner_.config_dir() + "/params.json", R"({"x":0.5,"n":10})");
  // Repeated tag flags add up, whichever spelling is used, and a value is not split at its comma:
  // "b,c" remains a single tag.
  auto result = Zt({"service-alias-create", "shared", "--instance-id", "i-2", "-t", "a", "--tags",
                    "b,c", "-p", "@" + runner_.config_dir() + "/params.json"});
  EXPECT_EQ(result.exit_code, 0) << result.out << result.err;
  // The messages repeat the typed "shared", while the table shows the answer's "Shared" and the
  // instance's name in place of its id.
  EXPECT_EQ(result.out,
            "Creating alias shared for service instance i-2 in space dev...\n"
            "OK\n"
            "Service alias shared was successfully created.\n"
            "                       \n"
            "ID:                 a-9   \n"
            "Name:               Shared   \n"
            "State               active   \n"
            "Service Instance:   db   \n"
            "Space:              dev   \n"
            "Tags:               a, b,c   \n"
            "Parameters:         {   \n"
            "                       \"n\": 10,   \n"
            "                       \"x\": 0.5   \n"
            "                    }   \n");
  auto posts = Requests("POST", "/v1/resource_aliases");
  ASSERT_EQ(posts.size(), 1u);
  // The body is compared as text, so the order of members and the spelling of numbers count: 10
  // must not become 10.0. The scope is built from the session's region and the targeted org and
  // space.
  EXPECT_EQ(posts[0].body,
            R"({"name":"shared","resource_instance_id":"i-2",)"
            R"("scope_crn":"crn:v1:zantrel:public:zantrel:us-south:o/org-1::cf-space:space-1",)"
            R"("tags":["a","b,c"],"parameters":{"n":10,"x":0.5}})");

  platform_.ClearRequests();
  // A parameters value of "null" is accepted but sends no "parameters" member, and without tag
  // flags "tags" is left out as well. The name "cache" is resolved to i-3 before the request.
  auto plain = Zt({"service-alias-create", "shared", "--instance-name", "cache", "-p", "null"});
  EXPECT_EQ(plain.exit_code, 0) << plain.out;
  EXPECT_EQ(plain.out.rfind("Creating alias shared for service instance named cache in space "
                            "dev...\nOK\n",
                            0),
            0u)
      << plain.out;
  posts = Requests("POST", "/v1/resource_aliases");
  ASSERT_EQ(posts.size(), 1u);
  EXPECT_EQ(posts[0].body,
            R"({"name":"shared","resource_instance_id":"i-3",)"
            R"("scope_crn":"crn:v1:zantrel:public:zantrel:us-south:o/org-1::cf-space:space-1"})");
}

TEST_F(ServiceAliasChangesTest, AnotherSpaceNeedsAnOrgButNoTargetedSpace) {
  // TargetOrgAndSpace appends to the file it finds, and the constructor has already added an org
  // and a space. Writing the configuration anew removes them, so that only the org is set
  // afterwards.
  WriteConfiguration();
  TargetOrgAndSpace(false);
  api::testing::RouteCFListing(platform_, Host("kvrp"), "/v2/organizations/org-1/spaces",
                               {R"({"metadata":{"guid":"space-7"},"entity":{"name":"prod"}})"});
  // Without -s the command needs a targeted space and stops before its progress line.
  auto without = Zt({"service-alias-create", "shared", "--instance-id", "i-2"});
  EXPECT_EQ(without.exit_code, 1);
  EXPECT_EQ(without.out.find("Creating"), std::string::npos) << without.out;

  // With -s the space is looked up by name in the targeted org, and the id found, space-7, goes
  // into the scope in place of a targeted one.
  auto elsewhere = Zt({"service-alias-create", "shared", "--instance-id", "i-2", "-s", "prod"});
  EXPECT_EQ(elsewhere.exit_code, 0) << elsewhere.out << elsewhere.err;
  EXPECT_EQ(elsewhere.out.rfind("Creating alias shared for service instance i-2 in space prod...\n",
                                0),
            0u);
  auto posts = Requests("POST", "/v1/resource_aliases");
  ASSERT_EQ(posts.size(), 1u);
  EXPECT_NE(posts[0].body.find(R"(o/org-1::cf-space:space-7")"), std::string::npos)
      << posts[0].body;
  // The query is the encoded form of "name:prod", together with the session's region. The last
  // request is taken because this run made it most recently.
  EXPECT_EQ(Requests("GET", "/v2/organizations/org-1/spaces").back().query,
            "q=name%3Aprod&region=us-south");

  // An unknown space ends the command before the creation. The count of 1 is the POST of the run
  // before, since the requests were not cleared.
  auto missing = Zt({"service-alias-create", "shared", "--instance-id", "i-2", "-s", "qa"});
  EXPECT_EQ(missing.exit_code, 1);
  EXPECT_EQ(Requests("POST", "/v1/resource_aliases").size(), 1u);
}

TEST_F(ServiceAliasChangesTest, SeveralInstancesOfTheNameArePickedOrAbandoned) {
  const std::string choices =
      "Creating alias shared for service instance named db in space dev...\n"
      "\n"
      "Multiple service instances found. Select one to continue:\n"
      "1. ID: i-1, Name: db, Service Plan ID: plan-1\n"
      "2. ID: i-2, Name: db, Service Plan ID: plan-1\n";
  // "2" picks i-2 and creates the alias. An empty line abandons the command with exit code 0, but
  // input that ends without a line is a failure with 1. "7" is out of range, so the prompt is
  // repeated and the empty line after it abandons the command.
  struct Case {
    std::string input;
    int exit_code;
    std::size_t posts;
  } cases[] = {{"2\n", 0, 1}, {"\n", 0, 0}, {"", 1, 0}, {"7\n\n", 0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.input);
    platform_.ClearRequests();
    auto result = Zt({"service-alias-create", "shared", "--instance-name", "db"}, c.input);
    EXPECT_EQ(result.exit_code, c.exit_code) << result.out;
    // Only the text up to the list is compared, because what follows depends on the answer.
    EXPECT_EQ(result.out.rfind(choices, 0), 0u) << result.out;
    auto posts = Requests("POST", "/v1/resource_aliases");
    ASSERT_EQ(posts.size(), c.posts);
    if (c.posts == 1) {
      EXPECT_NE(posts[0].body.find(R"("resource_instance_id":"i-2")"), std::string::npos);
    }
  }
}

TEST_F(ServiceAliasChangesTest, UsageAndServiceErrorsOfCreation) {
  // Takes the place of the constructor's successful answer, so the request is sent and refused by
  // the service.
  platform_.Route("POST", "/v1/resource_aliases",
                  FakeResponse{400, R"({"message":"Alias exists"})"});
  auto refused = Zt({"service-alias-create", "shared", "--instance-id", "i-2"});
  EXPECT_EQ(refused.exit_code, 1);
  EXPECT_NE(refused.out.find("FAILED\nCould not create service alias.\n"), std::string::npos)
      << refused.out;
  auto none = Zt({"service-alias-create", "shared", "--instance-name", "nothing"});
  EXPECT_EQ(none.exit_code, 1);
  EXPECT_NE(none.out.find("FAILED\nService instance 'nothing' was not found.\n"), std::string::npos)
      << none.out;
  // Giving neither flag and giving both are the same usage error, since exactly one of them has to
  // name the instance.
  for (const auto& words : std::vector<std::vector<std::string>>{
           {"service-alias-create", "shared"},
           {"service-alias-create", "shared", "--instance-id", "i", "--instance-name", "n"}}) {
    auto both = Zt(words);
    EXPECT_EQ(both.exit_code, 2);
    EXPECT_EQ(both.out.rfind("Specify either '--instance-id' or '--instance-name'.\n", 0), 0u);
  }
}

// Serves two aliases of one instance in different spaces. Only "MyAlias" belongs to the targeted
// space-1, so "elsewhere" in space-2 stands for an alias that exists but must not be found.
class ServiceAliasUpdateTest : public ResourceCommandTest {
 protected:
  ServiceAliasUpdateTest() {
    TargetOrgAndSpace();
    ServeInstances(
        "/v1/resource_aliases",
        {R"({"id":"a-1","name":"MyAlias","resource_instance_id":"i-1","state":"active",)"
         R"("scope_crn":"crn:v1:zantrel:public:cf:us-south:o/org-1::cf-space:space-1"})",
         R"({"id":"a-2","name":"elsewhere","resource_instance_id":"i-1","state":"active",)"
         R"("scope_crn":"crn:v1:zantrel:public:cf:us-south:o/org-1::cf-space:space-2"})"});
    // The answer has tags but no scope or parameters, so the table's space has to come from the
    // session and its parameters stay empty.
    platform_.Route("PATCH", "/v1/resource_aliases/a-1",
                    FakeResponse{200, R"({"id":"a-1","name":"renamed","state":"active",)"
                                      R"("resource_instance_id":"i-1","tags":["a","b"]})"});
    platform_.Route("GET", "/v1/resource_instances/i-1",
                    FakeResponse{200, InstanceJson("i-1", "db", "")});
  }
};

TEST_F(ServiceAliasUpdateTest, SendsOnlyTheGivenAttributes) {
  // An empty --name passes the check for at least one attribute but is not sent, which leaves
  // "{}". The number 12345678901234567890 is above the signed 64-bit maximum but fits an unsigned
  // one, and must arrive digit for digit. The -f flag adds nothing to the body.
  struct Case {
    std::vector<std::string> flags;
    std::string body;
  } cases[] = {
      {{"--name", ""}, "{}"},
      {{"-t", "a", "--tags", "b"}, R"({"tags":["a","b"]})"},
      {{"-n", "renamed", "-p", R"({"z":1,"a":12345678901234567890})", "-f"},
       R"({"name":"renamed","parameters":{"a":12345678901234567890,"z":1}})"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.body);
    platform_.ClearRequests();
    // The typed "myalias" finds "MyAlias", so aliases are looked up without regard to case, and
    // the PATCH then goes to the id a-1.
    std::vector<std::string> words{"service-alias-update", "myalias"};
    words.insert(words.end(), c.flags.begin(), c.flags.end());
    auto result = Zt(words);
    EXPECT_EQ(result.exit_code, 0) << result.out << result.err;
    auto patches = Requests("PATCH", "/v1/resource_aliases/a-1");
    ASSERT_EQ(patches.size(), 1u);
    EXPECT_EQ(patches[0].body, c.body);
  }
}

TEST_F(ServiceAliasUpdateTest, NamesTheTypedAliasAndShowsTheUpdatedOne) {
  auto result = Zt({"service-alias-update", "myalias", "-n", "renamed"});
  EXPECT_EQ(result.exit_code, 0) << result.out;
  const std::string table_tail =
      "ID:                 a-1   \n"
      "Name:               renamed   \n"
      "State               active   \n";
  // The messages keep the typed name even though the alias has just been renamed; only the table
  // shows the new one.
  EXPECT_EQ(result.out,
            "Updating service alias myalias in space dev...\n"
            "OK\n"
            "Service alias myalias was successfully updated.\n"
            "                       \n" +
                table_tail +
                "Service Instance:   db   \n"
                "Space:              dev   \n"
                "Tags:               a, b   \n"
                "Parameters:            \n");

  // The instance is read only to show its name. When that fails after a successful update, the
  // cell stays blank and the command still exits with 0.
  platform_.Route("GET", "/v1/resource_instances/i-1", FakeResponse{500, R"({"message":"down"})"});
  auto unnamed = Zt({"service-alias-update", "myalias", "-n", "renamed"});
  EXPECT_EQ(unnamed.exit_code, 0) << unnamed.out;
  EXPECT_NE(unnamed.out.find("Service Instance:      \n"), std::string::npos) << unnamed.out;
}

TEST_F(ServiceAliasUpdateTest, FailuresAndUsageErrors) {
  auto elsewhere = Zt({"service-alias-update", "elsewhere", "-n", "x"});
  EXPECT_EQ(elsewhere.exit_code, 1);
  EXPECT_NE(elsewhere.out.find("FAILED\nService alias elsewhere was not found.\n"),
            std::string::npos)
      << elsewhere.out;

  // The alias is listed but gone by the time of the PATCH. The message for a 404 names the id a-1,
  // not the name that was typed.
  platform_.Route("PATCH", "/v1/resource_aliases/a-1",
                  FakeResponse{404, R"({"message":"gone"})"});
  auto gone = Zt({"service-alias-update", "myalias", "-n", "x"});
  EXPECT_EQ(gone.exit_code, 1);
  EXPECT_NE(gone.out.find("FAILED\nCould not update service alias.\nService alias a-1 was not "
                          "found.\n"),
            std::string::npos)
      << gone.out;

  // The -f flag is not an attribute, so on its own it leaves nothing to update and is a usage
  // error.
  auto force_only = Zt({"service-alias-update", "myalias", "-f"});
  EXPECT_EQ(force_only.exit_code, 2);
  EXPECT_EQ(force_only.out.rfind(
                "FAILED\nSpecify at least one attribute to be updated\n\nFAILED\nIncorrect Usage.",
                0),
            0u)
      << force_only.out;
  auto no_name = Zt({"service-alias-update", "-n", "x"});
  EXPECT_EQ(no_name.exit_code, 2);
  // Of the four runs only the one answered with 404 got as far as sending a PATCH.
  EXPECT_EQ(Requests("PATCH").size(), 1u);
}

}  // namespace
}  // namespace zt::commands::resource::testing
