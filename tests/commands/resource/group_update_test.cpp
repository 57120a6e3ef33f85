/*
 * Checks how group-update finds a group by name, builds the PATCH body from its flags and deals
 * with names that fit more than one entry. Without -f an ambiguous name opens a numbered menu;
 * with -f it is an error. The path of the recorded request shows which group was chosen.
 */
#include <gtest/gtest.h>

#include "commands/resource/group_change_fixture.h"
#include "commands/resource/resource_fixture.h"

namespace zt::commands::resource::testing {
namespace {

TEST_F(GroupChangeTest, UpdatesTheGroupOfTheNameAndReportsItUnderThatName) {
  struct Case {
    std::vector<std::string> flags;
    std::string body;
  } cases[] = {
      {{"-n", "renamed"}, R"({"name":"renamed"})"},
      {{"--name", ""}, "{}"},
      {{"-q", "Trial Quota", "-n", "x"}, R"({"name":"x","quota_id":"q-1"})"},
  };
  // Every case addresses dev, so the path stays g-1 and only the body varies with the flags; an
  // empty --name adds no key and gives {}.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.body);
    // Needed because the fixture lives through the whole loop: without it the second case would
    // count two changes.
    platform_.ClearRequests();
    std::vector<std::string> words{"group-update", "dev"};
    words.insert(words.end(), c.flags.begin(), c.flags.end());
    auto result = Zt(words);
    EXPECT_EQ(result.exit_code, 0) << result.out;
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
  // Exit code 2 marks wrong usage, 1 a command that started and then failed. Only a part of the
  // output is compared, since text may stand before and after it.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.words[1] + " " + c.words.back());
    auto result = Zt(c.words, c.input);
    EXPECT_EQ(result.exit_code, c.exit_code);
    EXPECT_NE(result.out.find(c.out_part), std::string::npos) << result.out;
  }
  EXPECT_TRUE(Changes().empty());

  // Shows that the menu works once it gets an answer: 2 leads to g-3, the second group called dup.
  auto chosen = Zt({"group-update", "dup", "-n", "x"}, "2\n");
  EXPECT_EQ(chosen.exit_code, 0) << chosen.out;
  EXPECT_EQ(Changes().at(0).path, "/v1/resource_groups/g-3");
}

}  // namespace
}  // namespace zt::commands::resource::testing
