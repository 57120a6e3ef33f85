/*
 * Runs the group-create, group-update, quotas and quota commands against a fake platform and
 * checks their output and the requests they send. The fixture serves quotas and groups in which
 * some names are unique and one is shared by two entries, so a name either resolves directly or
 * leads to a numbered choice. Commands look names up with GET requests and then send one POST or
 * PATCH, which the tests pick out with Changes(). A refused command must leave that list as it
 * was.
 */
#include <gtest/gtest.h>

#include "commands/resource/resource_platform.h"

namespace zt::commands::resource::testing {
namespace {

class GroupChangeTest : public ResourceCommandTest {
 protected:
  GroupChangeTest() {
    // Trial Quota is unique, while Paid stands for both q-2 and q-3. Asking for Paid therefore
    // forces a choice, and the ID in the request body tells which one was taken.
    platform_.Route("GET", "/v1/quota_definitions",
                    FakeResponse{200, "{\"resources\":[" + QuotaJson("q-1", "Trial Quota") + "," +
                                          QuotaJson("q-2", "Paid", "paid") + "," +
                                          QuotaJson("q-3", "Paid", "free") + "]}"});
    ServeInstances("/v1/resource_groups",
                   {GroupJson("g-1", "dev"), GroupJson("g-2", "dup"), GroupJson("g-3", "dup")});
    // The reply is fixed whatever the request says, so the g-9 that a test finds in the output
    // must have come from this reply.
    platform_.Route("POST", "/v1/resource_groups", FakeResponse{201, GroupJson("g-9", "new")});
    // The wildcard answers for any group ID, so a test has to look at the recorded path to see
    // which group was changed. The reply names the group x, which must not appear in the output.
    platform_.Route("PATCH", "/v1/resource_groups/*", FakeResponse{200, GroupJson("g-1", "x")});
  }

  // Keeps only the requests that change something, in the order they were sent; the GET lookups
  // would otherwise upset the counts and indexes. Each call builds a new list, so a later command
  // shows up only in a later call.
  std::vector<RecordedRequest> Changes() const {
    std::vector<RecordedRequest> changes;
    for (const auto& request : platform_.Requests()) {
      if (request.method == "POST" || request.method == "PATCH") changes.push_back(request);
    }
    return changes;
  }
};

TEST_F(GroupChangeTest, CreatesAGroupWithTheQuotaOfTheName) {
  auto result = Zt({"group-create", "new", "Trial Quota"});
  EXPECT_EQ(result.exit_code, 0) << result.out;
  EXPECT_EQ(result.out,
            "Creating resource group new with quota definition Trial Quota under account Zantrel "
            "Test as user@example.com...\n"
            "OK\n"
            "Resource group new was created.\n"
            "Resource Group ID: g-9\n");
  ASSERT_EQ(Changes().size(), 1u);
  EXPECT_EQ(Changes()[0].body, R"({"account_id":"account-1","name":"new","quota_id":"q-1"})");

  // The quota name is matched with its case: "trial quota" does not find "Trial Quota", and the
  // command ends before any POST.
  auto missing = Zt({"group-create", "new", "trial quota"});
  EXPECT_EQ(missing.exit_code, 1);
  EXPECT_NE(missing.out.find("FAILED\nQuota definition trial quota was not found\n"),
            std::string::npos)
      << missing.out;
  EXPECT_EQ(Zt({"group-create", "new"}).exit_code, 2);
  // Still the one POST from the first command, so neither the unknown quota nor the missing
  // argument created a group.
  EXPECT_EQ(Changes().size(), 1u);
}

TEST_F(GroupChangeTest, PicksOneOfTheQuotasOfTheNameByNumber) {
  // Of the four answers, 0 and 3 lie outside 1..2 and x is no number; each is refused and the
  // prompt repeated. The 2 picks the second row, q-3.
  auto result = Zt({"group-create", "new", "Paid"}, "0\nx\n3\n2\n");
  EXPECT_EQ(result.exit_code, 0) << result.out;
  const std::string incorrect =
      "Incorrect input. Enter a number between 1 and 2. Please try again.\n";
  // The match starts at the end of the progress line and runs through to OK, so it also fixes that
  // each refusal is followed by a new prompt and that the table is printed only once.
  EXPECT_NE(result.out.find(
                "...\n"
                "\n"
                "Multiple quota definitions found. Please select one:\n"
                "Index   ID    Type   Max Apps   Max Instances Per App   Max App Instance Memory"
                "   Total App Memory   Max Service Instances   \n"
                "1       q-2   paid   -1         5                       2G                     "
                "                      0   \n"
                "2       q-3   free   -1         5                       2G                     "
                "                      0   \n"
                "\n"
                "Enter a number [1..2]:> 0\n" +
                incorrect + "Enter a number [1..2]:> x\n" + incorrect +
                "Enter a number [1..2]:> 3\n" + incorrect + "Enter a number [1..2]:> 2\nOK\n"),
            std::string::npos)
      << result.out;
  EXPECT_EQ(Changes().at(0).body, R"({"account_id":"account-1","name":"new","quota_id":"q-3"})");
}

TEST_F(GroupChangeTest, UpdatesTheGroupOfTheNameAndReportsItUnderThatName) {
  // An empty name is left out of the body, yet the PATCH is still sent, with {}. In the third case
  // -q comes before -n, but the body has name before quota_id, so the order of the flags does not
  // show.
  struct Case {
    std::vector<std::string> flags;
    std::string body;
  } cases[] = {
      {{"-n", "renamed"}, R"({"name":"renamed"})"},
      {{"--name", ""}, "{}"},
      {{"-q", "Trial Quota", "-n", "x"}, R"({"name":"x","quota_id":"q-1"})"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.body);
    // Forgets the requests of the previous case, so that exactly one change is expected each time
    // and index 0 is the current one.
    platform_.ClearRequests();
    std::vector<std::string> words{"group-update", "dev"};
    words.insert(words.end(), c.flags.begin(), c.flags.end());
    auto result = Zt(words);
    EXPECT_EQ(result.exit_code, 0) << result.out;
    // The group is reported as dev, the name typed, even when the case renames it and the reply
    // calls it x.
    EXPECT_EQ(result.out,
              "Updating resource group dev under account Zantrel Test as user@example.com...\n"
              "OK\n"
              "Resource group dev was updated successfully\n");
    ASSERT_EQ(Changes().size(), 1u);
    EXPECT_EQ(Changes()[0].path, "/v1/resource_groups/g-1");
    EXPECT_EQ(Changes()[0].body, c.body);
  }
}

TEST_F(GroupChangeTest, ForceTurnsBothChoicesIntoErrors) {
  // The first case has no flag to apply and is refused as wrong usage. The next two use -f, which
  // turns an ambiguous group or quota into an error instead of a menu. The last leaves out -f and
  // gets the menu, but the input is empty, so reading the choice fails.
  struct Case {
    std::vector<std::string> words;
    std::string input;
    int exit_code;
    std::string out_part;
  } cases[] = {
      {{"group-update", "dev"}, "", 2, "Specify at least one flag\nFAILED\nIncorrect Usage.\n\n"},
      {{"group-update", "dup", "-n", "x", "-f"},
       "",
       1,
       "as user@example.com...\nFAILED\nMultiple resource groups found.\n\n"},
      {{"group-update", "dev", "-q", "Paid", "-f"},
       "",
       1,
       "FAILED\nMultiple quota definitions found.\n\n"},
      {{"group-update", "dup", "-n", "x"},
       "",
       1,
       "as user@example.com...\n"
       "Multiple resource groups found.\n"
       "\n"
       "Select a resource group:\n"
       "Index   ID    Name   Default Resource Group   State   \n"
       "1       g-2   dup    false                    ACTIVE   \n"
       "2       g-3   dup    false                    ACTIVE   \n"
       "Enter a number [1..2]:> FAILED\nCould not read from input: "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.words[1] + " " + c.words.back());
    auto result = Zt(c.words, c.input);
    EXPECT_EQ(result.exit_code, c.exit_code);
    EXPECT_NE(result.out.find(c.out_part), std::string::npos) << result.out;
  }
  // One check after the loop covers all four cases, because nothing clears the requests in
  // between.
  EXPECT_TRUE(Changes().empty());

  // The same command as the last case, now with an answer: row 2 is g-3, and its ID ends up in the
  // path.
  auto chosen = Zt({"group-update", "dup", "-n", "x"}, "2\n");
  EXPECT_EQ(chosen.exit_code, 0) << chosen.out;
  EXPECT_EQ(Changes().at(0).path, "/v1/resource_groups/g-3");
}

TEST_F(GroupChangeTest, ListsAndShowsQuotaDefinitions) {
  auto all = Zt({"quotas"});
  EXPECT_EQ(all.exit_code, 0) << all.out;
  EXPECT_EQ(all.out,
            "Retrieving all quota definitions as user@example.com...\n"
            "OK\n"
            "Name          Type   Max Apps   Max Instances Per App   Max App Instance Memory   "
            "Total App Memory   Max Service Instances   \n"
            "Trial Quota   paid   -1         5                       2G                        "
            "                   0   \n"
            "Paid          paid   -1         5                       2G                        "
            "                   0   \n"
            "Paid          free   -1         5                       2G                        "
            "                   0   \n");

  // The answer 4 is refused and 2 selects q-3, which the Type row confirms with free. This menu
  // shows only ID and name, unlike the one of group-create.
  auto one = Zt({"quota", "Paid"}, "4\n2\n");
  EXPECT_EQ(one.exit_code, 0) << one.out;
  EXPECT_EQ(one.out,
            "Retrieving quota definition Paid as user@example.com...\n"
            "OK\n"
            "Multiple quota definitions found. Please select one:\n"
            "Index   ID    Name   \n"
            "1       q-2   Paid   \n"
            "2       q-3   Paid   \n"
            "\n"
            "Enter a number [1..2]:> 4\n"
            "Incorrect input. Enter a number between 1 and 2. Please try again.\n"
            "Enter a number [1..2]:> 2\n"
            "                              \n"
            "Name:                      Paid   \n"
            "Type:                      free   \n"
            "Max Apps:                  -1   \n"
            "Max Instances Per App:     5   \n"
            "Max App Instance Memory:   2G   \n"
            "Total App Memory:             \n"
            "Max Service Instances:     0   \n");

  // Lower-case paid is the type of q-2 but the name of no quota, so neither a match without regard
  // to case nor one on the type may find it.
  auto missing = Zt({"quota", "paid"});
  EXPECT_EQ(missing.exit_code, 1);
  EXPECT_EQ(missing.out,
            "Retrieving quota definition paid as user@example.com...\n"
            "FAILED\nQuota definition paid was not found\n\n");
}

}  // namespace
}  // namespace zt::commands::resource::testing
