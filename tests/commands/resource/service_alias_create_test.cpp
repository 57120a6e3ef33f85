/*
 * Runs service-alias-create through the Zt helper against the fake platform and checks exit code,
 * printed text and the recorded POST body. Routes set by the fixture answer the requests, and a
 * test replaces one when it needs a different reply. Requests pile up across runs within a test,
 * so counts hold only from the last ClearRequests call. Exit code 1 marks a failed operation and 2
 * a usage error.
 */
#include <gtest/gtest.h>

#include "commands/resource/resource_fixture.h"
#include "commands/resource/service_alias_fixture.h"

namespace zt::commands::resource::testing {
namespace {

TEST_F(ServiceAliasChangesTest, CreatesTheAliasInTheTargetedSpaceWithTagsAndExactNumbers) {
  // The keys are written as x, n but expected as n, x in both the body and the table, so
  // parameters come out sorted. 10 must stay an integer and not turn into 10.0.
  Write(runner_.config_dir() + "/params.json", R"({"x":0.5,"n":10})");
  // Both tag flags add to one list and a value is not split at commas: a and "b,c" make two tags,
  // not three.
  auto result = Zt({"service-alias-create", "shared", "--instance-id", "i-2", "-t", "a", "--tags",
                    "b,c", "-p", "@" + runner_.config_dir() + "/params.json"});
  EXPECT_EQ(result.exit_code, 0) << result.out << result.err;
  // The progress and success lines repeat the typed name "shared", while the table shows "Shared"
  // from the reply. The reply carries just the instance ID i-2; its name db comes from a separate
  // instance request.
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
  EXPECT_EQ(posts[0].body,
            R"({"name":"shared","resource_instance_id":"i-2",)"
            R"("scope_crn":"crn:v1:zantrel:public:zantrel:us-south:o/org-1::cf-space:space-1",)"
            R"("tags":["a","b,c"],"parameters":{"n":10,"x":0.5}})");

  platform_.ClearRequests();
  // A JSON null is accepted but leaves "parameters" out of the body, just as absent tag flags
  // leave out "tags". The name cache matches one instance, i-3, so no question is asked.
  auto plain = Zt({"service-alias-create", "shared", "--instance-name", "cache", "-p", "null"});
  EXPECT_EQ(plain.exit_code, 0) << plain.out;
  // rfind with position 0 can match only at the start, so a result of 0 means "begins with".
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
  WriteConfiguration();
  TargetOrgAndSpace(false);
  api::testing::RouteCFListing(platform_, Host("kvrp"), "/v2/organizations/org-1/spaces",
                               {R"({"metadata":{"guid":"space-7"},"entity":{"name":"prod"}})"});
  // With no space targeted and none given, the command must stop before its progress line.
  auto without = Zt({"service-alias-create", "shared", "--instance-id", "i-2"});
  EXPECT_EQ(without.exit_code, 1);
  EXPECT_EQ(without.out.find("Creating"), std::string::npos) << without.out;

  auto elsewhere = Zt({"service-alias-create", "shared", "--instance-id", "i-2", "-s", "prod"});
  EXPECT_EQ(elsewhere.exit_code, 0) << elsewhere.out << elsewhere.err;
  EXPECT_EQ(
      elsewhere.out.rfind("Creating alias shared for service instance i-2 in space prod...\n", 0),
      0u);
  // No ClearRequests came before this, so a count of 1 also proves that the failed first run
  // posted nothing.
  auto posts = Requests("POST", "/v1/resource_aliases");
  ASSERT_EQ(posts.size(), 1u);
  // The scope ends in space-7, the guid that the organization's space listing gives for prod.
  EXPECT_NE(posts[0].body.find(R"(o/org-1::cf-space:space-7")"), std::string::npos)
      << posts[0].body;
  // This is read before the qa run, because back() takes the latest lookup. The filter name:prod
  // appears with its colon encoded as %3A.
  EXPECT_EQ(Requests("GET", "/v2/organizations/org-1/spaces").back().query,
            "q=name%3Aprod&region=us-south");

  auto missing = Zt({"service-alias-create", "shared", "--instance-id", "i-2", "-s", "qa"});
  EXPECT_EQ(missing.exit_code, 1);
  // Still 1: a space that cannot be found must not lead to a POST.
  EXPECT_EQ(Requests("POST", "/v1/resource_aliases").size(), 1u);
}

TEST_F(ServiceAliasChangesTest, SeveralInstancesOfTheNameArePickedOrAbandoned) {
  const std::string choices =
      "Creating alias shared for service instance named db in space dev...\n"
      "\n"
      "Multiple service instances found. Select one to continue:\n"
      "1. ID: i-1, Name: db, Service Plan ID: plan-1\n"
      "2. ID: i-2, Name: db, Service Plan ID: plan-1\n";
  // Input "2\n" picks the second entry, i-2, and posts once. A bare line end abandons the choice
  // with exit code 0, and 7, outside the two entries, followed by a bare line end finishes the
  // same way.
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
    EXPECT_EQ(result.out.rfind(choices, 0), 0u) << result.out;
    auto posts = Requests("POST", "/v1/resource_aliases");
    ASSERT_EQ(posts.size(), c.posts);
    if (c.posts == 1) {
      EXPECT_NE(posts[0].body.find(R"("resource_instance_id":"i-2")"), std::string::npos);
    }
  }
}

TEST_F(ServiceAliasChangesTest, UsageAndServiceErrorsOfCreation) {
  // Replaces the 201 reply set by the fixture, so that creation is refused.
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
  // Naming no instance and naming two are the same usage error, with the message at the very start
  // of the output.
  for (const auto& words : std::vector<std::vector<std::string>>{
           {"service-alias-create", "shared"},
           {"service-alias-create", "shared", "--instance-id", "i", "--instance-name", "n"}}) {
    auto both = Zt(words);
    EXPECT_EQ(both.exit_code, 2);
    EXPECT_EQ(both.out.rfind("Specify either '--instance-id' or '--instance-name'.\n", 0), 0u);
  }
}

}  // namespace
}  // namespace zt::commands::resource::testing
