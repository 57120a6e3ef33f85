/*
 * Runs service-key-delete on the keys of ServiceKeysTest and checks the prompts, the exit code and
 * the DELETE requests sent. The command finds keys by name, asks for a number if several match,
 * asks for a yes, and then deletes by id; -f skips the yes but cannot settle which of several keys
 * is meant. The fake platform keeps serving the same keys after a DELETE, so one test can delete
 * the same key repeatedly.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "commands/resource/resource_fixture.h"
#include "commands/resource/service_key_fixture.h"

namespace zt::commands::resource::testing {
namespace {

TEST_F(ServiceKeysTest, DeletesTheOneKeyOfTheNameAfterAYes) {
  const std::string question = "Really delete the service key other with ID k-3 ?> ";
  const std::string deleted =
      "Deleting service key other with ID k-3 under account Zantrel Test as "
      "user@example.com...\n"
      "OK\n"
      "Service key key other with ID k-3 is deleted successfully\n";
  // out holds the whole output, including the typed answer, which is echoed after the question. An
  // answer that is neither yes nor no fails with 1, while a no is a normal end with 0.
  struct Case {
    std::vector<std::string> flags;
    std::string input;
    int exit_code;
    std::string out;
    std::size_t deletes;
  } cases[] = {
      {{}, "y\n", 0, question + "y\n" + deleted, 1},
      {{}, "n\n", 0, question + "n\nDelete cancelled\n", 0},
      {{}, "maybe\n", 1, question + "maybe\nFAILED\ninput must be 'y', 'n', 'yes' or 'no'\n\n", 0},
      {{"-f"}, "", 0, deleted, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.input);
    // Makes DeleteCount() count this case alone.
    platform_.ClearRequests();
    std::vector<std::string> words{"service-key-delete", "other"};
    words.insert(words.end(), c.flags.begin(), c.flags.end());
    auto result = Zt(words, c.input);
    EXPECT_EQ(result.exit_code, c.exit_code);
    EXPECT_EQ(result.out, c.out);
    EXPECT_EQ(DeleteCount(), c.deletes);
  }
  // Relies on the last case being one that deletes: its DELETE is then the latest request. The id
  // is sent both in the path and in the query.
  auto request = platform_.Requests().back();
  EXPECT_EQ(request.path, "/v1/resource_keys/k-3");
  EXPECT_EQ(request.query, "id=k-3");
}

TEST_F(ServiceKeysTest, SeveralKeysOfTheNameArePickedByNumberOrRefusedWithForce) {
  // Case is ignored, so creds matches both creds (k-1) and Creds (k-2).
  auto forced = Zt({"service-key-delete", "creds", "-f"});
  EXPECT_EQ(forced.exit_code, 1);
  EXPECT_NE(forced.out.find("FAILED\nMultiple service keys found.\n"), std::string::npos)
      << forced.out;
  EXPECT_EQ(DeleteCount(), 0u);

  // 0 and 3 fall just outside 1 to 2 and are asked again; 2 picks k-2 and y confirms it.
  auto picked = Zt({"service-key-delete", "creds"}, "0\n3\n2\ny\n");
  EXPECT_EQ(picked.exit_code, 0) << picked.out;
  const std::string retry = "Incorrect input. Enter a number between 1 and 2. Please try again.\n";
  // The second row has a blank date because k-2 is served without created_at. The later messages
  // use the name as typed, creds, not the stored Creds.
  EXPECT_EQ(picked.out,
            "\nMultiple service keys found. Please select one:\n"
            "Index   ID    Source CRN                                                  "
            "Created At   \n"
            "1       k-1   crn:v1:zantrel:public:cf:us-south:a/account-1::alias:a-1    "
            "Mon Mar  5 14:07:09 UTC 2018   \n"
            "2       k-2   crn:v1:zantrel:public:cloud-db:us-south:a/account-1:i-1::      \n"
            "\n"
            "Enter a number [1..2]:> 0\n" +
                retry + "Enter a number [1..2]:> 3\n" + retry +
                "Enter a number [1..2]:> 2\n"
                "Really delete the service key creds with ID k-2 ?> y\n"
                "Deleting service key creds with ID k-2 under account Zantrel Test as "
                "user@example.com...\n"
                "OK\n"
                "Service key key creds with ID k-2 is deleted successfully\n");
  ASSERT_EQ(DeleteCount(), 1u);
  EXPECT_EQ(platform_.Requests().back().path, "/v1/resource_keys/k-2");

  // Drops the DELETE made above, which would otherwise break the count of 0 below.
  platform_.ClearRequests();
  auto ended = Zt({"service-key-delete", "creds"}, "");
  EXPECT_EQ(ended.exit_code, 1);
  EXPECT_NE(ended.out.find("FAILED\nCould not read from input: "), std::string::npos) << ended.out;
  EXPECT_EQ(DeleteCount(), 0u);
}

}  // namespace
}  // namespace zt::commands::resource::testing
