/*
 * Deletes service instances by name and checks the question, the output and the DELETE requests
 * that follow. The name is resolved to one instance first, then the deletion is confirmed, then
 * the request is sent. Tests that run several commands clear the request log between them so that
 * counts do not mix.
 */
#include <gtest/gtest.h>

#include "commands/resource/resource_fixture.h"

namespace zt::commands::resource::testing {
namespace {

constexpr const char* kQuestion = "Really delete the service instance db with ID i-1 ?> ";
constexpr const char* kDeleted =
    "Deleting service instance db with ID i-1 under account Zantrel Test as user@example.com...\n"
    "OK\n"
    "Service instance db with ID i-1 is deleted successfully\n";

class ServiceInstanceDeleteTest : public ResourceCommandTest {
 protected:
  ServiceInstanceDeleteTest() {
    // The name db is unique, while dup stands for two instances and forces a choice.
    ServeInstances("/v1/resource_instances",
                   {InstanceJson("i-1", "db", ""), InstanceJson("i-2", "dup", ""),
                    InstanceJson("i-3", "dup", "")});
    platform_.Route("DELETE", "/v1/resource_instances/*", FakeResponse{204, ""});
  }

  // Collects DELETE requests to any path, so a deletion of the wrong instance is noticed too.
  std::vector<RecordedRequest> Deletes() const {
    std::vector<RecordedRequest> deletes;
    for (const auto& request : platform_.Requests()) {
      if (request.method == "DELETE") deletes.push_back(request);
    }
    return deletes;
  }
};

TEST_F(ServiceInstanceDeleteTest, DeletesOnlyAfterAYes) {
  // A blank line means no. An answer that is not understood ends the command with 1, where
  // service-binding-delete would ask again.
  struct Case {
    std::string input;
    int exit_code;
    std::string out;
    bool deleted;
  } cases[] = {
      {"Y\n", 0, std::string(kQuestion) + "Y\n" + kDeleted, true},
      {"yes\n", 0, std::string(kQuestion) + "yes\n" + kDeleted, true},
      {"\n", 0, std::string(kQuestion) + "\nDelete cancelled\n", false},
      {"n\n", 0, std::string(kQuestion) + "n\nDelete cancelled\n", false},
      {"maybe\n", 1,
       std::string(kQuestion) + "maybe\nFAILED\ninput must be 'y', 'n', 'yes' or 'no'\n\n", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.input);
    platform_.ClearRequests();
    auto result = Zt({"service-instance-delete", "db"}, c.input);
    EXPECT_EQ(result.exit_code, c.exit_code);
    EXPECT_EQ(result.out, c.out);
    EXPECT_EQ(Deletes().size(), c.deleted ? 1u : 0u);
  }

  // The end of input is an error here and not a refusal, so it exits with 1 instead of printing
  // that the deletion was cancelled.
  auto closed = Zt({"service-instance-delete", "db"}, "");
  EXPECT_EQ(closed.exit_code, 1);
  EXPECT_EQ(closed.out.rfind(std::string(kQuestion) + "FAILED\nCould not read from input: ", 0), 0u)
      << closed.out;
}

TEST_F(ServiceInstanceDeleteTest, ForceAsksNothingAndRecursiveAsksForEverything) {
  // The recursive flag travels as a query parameter; without it the query stays empty.
  struct Case {
    std::vector<std::string> flags;
    std::string query;
  } cases[] = {
      {{"-f"}, ""},
      {{"--force", "--recursive"}, "recursive=true"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.query);
    platform_.ClearRequests();
    std::vector<std::string> words{"service-instance-delete", "db"};
    words.insert(words.end(), c.flags.begin(), c.flags.end());
    auto result = Zt(words);
    EXPECT_EQ(result.exit_code, 0) << result.out;
    EXPECT_EQ(result.out, kDeleted);
    // Stops the test if the count is wrong, since the next lines index the first element.
    ASSERT_EQ(Deletes().size(), 1u);
    EXPECT_EQ(Deletes()[0].path, "/v1/resource_instances/i-1");
    EXPECT_EQ(Deletes()[0].query, c.query);
  }
}

TEST_F(ServiceInstanceDeleteTest, ChoosesAmongInstancesOfTheNameBeforeAskingToConfirm) {
  // The first line of input answers the choice and the second the confirmation. The number 2
  // counts from one, so it means i-3.
  auto chosen = Zt({"service-instance-delete", "dup"}, "2\ny\n");
  EXPECT_EQ(chosen.exit_code, 0) << chosen.out;
  EXPECT_NE(chosen.out.find("Enter a number [1..2]:> 2\n"
                            "Really delete the service instance dup with ID i-3 ?> y\n"
                            "Deleting service instance dup with ID i-3 under account"),
            std::string::npos)
      << chosen.out;
  ASSERT_EQ(Deletes().size(), 1u);
  EXPECT_EQ(Deletes()[0].path, "/v1/resource_instances/i-3");

  platform_.ClearRequests();
  // Force removes the questions, including the choice, so a name that fits two instances is
  // refused and nothing is deleted.
  auto forced = Zt({"service-instance-delete", "dup", "-f"});
  EXPECT_EQ(forced.exit_code, 1);
  EXPECT_EQ(forced.out, "FAILED\nMultiple service instances found.\n\n");
  EXPECT_TRUE(Deletes().empty());

  auto usage = Zt({"service-instance-delete"});
  EXPECT_EQ(usage.exit_code, 2);
}

}  // namespace
}  // namespace zt::commands::resource::testing
