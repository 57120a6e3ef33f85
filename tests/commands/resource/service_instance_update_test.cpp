/*
 * Updates service instances and checks the PATCH body, the result table and the question asked
 * when a name is shared. Arguments are checked first, then the name is resolved to one instance,
 * then the change is sent. Failures in the first two steps must leave the platform unchanged.
 */
#include <gtest/gtest.h>

#include "commands/resource/resource_fixture.h"

namespace zt::commands::resource::testing {
namespace {

class ServiceInstanceUpdateTest : public ResourceCommandTest {
 protected:
  ServiceInstanceUpdateTest() {
    // The name db is unique, and three instances called dup give the question a range of 1 to 3.
    ServeInstances("/v1/resource_instances",
                   {InstanceJson("i-1", "db", "zantrel-us-south"), InstanceJson("i-2", "dup", ""),
                    InstanceJson("i-3", "dup", ""), InstanceJson("i-4", "dup", "")});
    // Answers with the ID taken from the end of the path, so /v1/resource_instances/i-1 gives i-1.
    // The name is always renamed, which shows that the table is printed from the answer and not
    // from the flags.
    platform_.Route("PATCH", "/v1/resource_instances/*", [](const RecordedRequest& request) {
      return FakeResponse{
          200, InstanceJson(request.path.substr(request.path.rfind('/') + 1), "renamed", "")};
    });
  }
};

TEST_F(ServiceInstanceUpdateTest, SendsOnlyTheAttributesGiven) {
  // The update time is given in seconds and sent in milliseconds, so 1 becomes 1000, and 0 is left
  // out. An empty name is left out too, yet the request is still sent with {}. Empty tags are
  // different: they become a list with one empty tag.
  struct Case {
    std::vector<std::string> flags;
    std::string body;
  } cases[] = {
      {{"-n", "new", "-t", "a,b,c", "--service-plan-id", "plan-2", "--update-time", "1"},
       R"({"name":"new","resource_plan_id":"plan-2","tags":["a","b","c"],"update_time":1000})"},
      {{"--name", ""}, "{}"},
      {{"--tags", "", "--update-time", "0"}, R"({"tags":[""]})"},
      {{"-t", "a, b"}, R"({"tags":["a"," b"]})"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.body);
    std::vector<std::string> words{"service-instance-update", "db"};
    words.insert(words.end(), c.flags.begin(), c.flags.end());
    auto result = Zt(words);
    EXPECT_EQ(result.exit_code, 0) << result.out;
    EXPECT_EQ(result.out,
              "Updating service instance db with ID i-1 under account Zantrel Test as "
              "user@example.com...\n"
              "OK\n"
              "Service instance db with ID i-1 is updated successfully\n"
              "\n"
              "Name      Region     Service ID   Service Plan ID   State   \n"
              "renamed   us-south   svc-1        plan-1            active   \n");
    auto patches = Requests("PATCH", "/v1/resource_instances/i-1");
    ASSERT_FALSE(patches.empty());
    // The log is not cleared between cases, so the latest PATCH is the one that belongs to this
    // case.
    EXPECT_EQ(patches.back().body, c.body);
  }
}

TEST_F(ServiceInstanceUpdateTest, NeedsAnAttributeAndAnUpdateTimeThatFitsInMilliseconds) {
  // An update time alone is not an attribute to update. Times are multiplied by 1000, so
  // 9223372036854776 would give 9223372036854776000, above the signed 64-bit maximum of
  // 9223372036854775807; the negative value passes the minimum in the same way.
  struct Case {
    std::vector<std::string> flags;
    std::string out_begin;
  } cases[] = {
      {{"--update-time", "5"},
       "FAILED\nSpecify at least one attribute to be updated\n\nFAILED\nIncorrect Usage.\n\n"},
      {{"-n", "x", "--update-time", "9223372036854776"}, "FAILED\nIncorrect Usage.\n\n"},
      {{"-n", "x", "--update-time", "-9223372036854776"}, "FAILED\nIncorrect Usage.\n\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.flags.back());
    std::vector<std::string> words{"service-instance-update", "db"};
    words.insert(words.end(), c.flags.begin(), c.flags.end());
    auto result = Zt(words);
    EXPECT_EQ(result.exit_code, 2);
    EXPECT_EQ(result.out.substr(0, c.out_begin.size()), c.out_begin);
  }
  // Has to come before the next command, which does send requests.
  EXPECT_EQ(platform_.RequestCount(), 0u);

  // One second less than the refused value still fits: the product is 9223372036854775000.
  auto largest =
      Zt({"service-instance-update", "db", "-n", "x", "--update-time", "9223372036854775"});
  EXPECT_EQ(largest.exit_code, 0) << largest.out;
  EXPECT_EQ(Requests("PATCH", "/v1/resource_instances/i-1").back().body,
            R"({"name":"x","update_time":9223372036854775000})");
}

TEST_F(ServiceInstanceUpdateTest, AsksWhichInstanceOfTheNameUntilTheAnswerIsInRange) {
  const std::string incorrect =
      "Incorrect input. Enter a number between 1 and 3. Please try again.\n";
  // 0 and 4 are out of range, x and 2.5 are not whole numbers, and the blank line gets a message
  // of its own. Each leads to the question again until 2 picks the second row, i-3.
  auto result = Zt({"service-instance-update", "dup", "-n", "x"}, "0\n4\nx\n2.5\n\n2\n");
  EXPECT_EQ(result.exit_code, 0) << result.out;
  // Keeps the text before the progress line, which is the dialogue alone.
  EXPECT_EQ(result.out.substr(0, result.out.find("Updating")),
            "\n"
            "Multiple service instances found. Please select one:\n"
            "Index   ID    Name   Service Plan ID   Created At   \n"
            "1       i-2   dup    plan-1            Mon Mar  5 14:07:09 UTC 2018   \n"
            "2       i-3   dup    plan-1            Mon Mar  5 14:07:09 UTC 2018   \n"
            "3       i-4   dup    plan-1            Mon Mar  5 14:07:09 UTC 2018   \n"
            "\n"
            "Enter a number [1..3]:> 0\n" +
                incorrect + "Enter a number [1..3]:> 4\n" + incorrect +
                "Enter a number [1..3]:> x\n" + incorrect + "Enter a number [1..3]:> 2.5\n" +
                incorrect +
                "Enter a number [1..3]:> \nPlease enter value.\n"
                "Enter a number [1..3]:> 2\n");
  EXPECT_EQ(Requests("PATCH", "/v1/resource_instances/i-3").size(), 1u);
}

TEST_F(ServiceInstanceUpdateTest, ChangesNothingWithoutOneChosenInstance) {
  // Three ways to end without one instance: force forbids the question, the input ends before an
  // answer, and DB does not match db because letter case counts.
  struct Case {
    std::vector<std::string> words;
    std::string input;
    std::string error;
  } cases[] = {
      {{"service-instance-update", "dup", "-n", "x", "-f"},
       "",
       "Multiple service instances found."},
      {{"service-instance-update", "dup", "-n", "x"}, "", "Could not read from input: "},
      {{"service-instance-update", "DB", "-n", "x"}, "", "Service instance DB was not found"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.words[1]);
    auto result = Zt(c.words, c.input);
    EXPECT_EQ(result.exit_code, 1);
    EXPECT_NE(result.out.find("FAILED\n" + c.error), std::string::npos) << result.out;
  }
  EXPECT_EQ(Requests("GET", "/v1/resource_instances").at(0).query,
            "resource_group_id=rg-1&resource_id=&resource_plan_id=");
  // Looks at the method of every request, so a PATCH to any path would be caught.
  for (const auto& request : platform_.Requests()) EXPECT_NE(request.method, "PATCH");
}

}  // namespace
}  // namespace zt::commands::resource::testing
