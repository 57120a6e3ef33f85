// catalog entry-visibility through the built zt against the fake catalog service: the
// owner rows by e-mail address, the include and exclude lists, the JSON and its indent.
#include <gtest/gtest.h>

#include "catalog_plugin/support/catalog_command_fixture.h"

namespace zt::catalog_plugin::commands {
namespace {

using zt::testing::FakeResponse;

class EntryVisibilityTest : public catalog_plugin::testing::CatalogCommandTest {
 protected:
  // Sets both replies the command needs. Calling it again within a test replaces the earlier pair,
  // which lets one test go through several records.
  void Serve(const std::string& accounts, const std::string& visibility) {
    platform_.Route("GET", "/resolve/e-1/accounts", FakeResponse{200, accounts});
    platform_.Route("GET", "/api/v1/e-1/visibility", FakeResponse{200, visibility});
  }
};

// Each text mixes names and addresses separated by blanks. acc-2 has no address in it and acc-9 is
// not even text, so both exercise the fallback to the account ID.
const std::string kAccounts =
    R"({"accounts_map":{"acc-1":"Owner Org ops@zt.example boss@zt.example",)"
    R"("acc-2":"nobody","acc-3":"dev@zt.example","acc-9":7}})";

TEST_F(EntryVisibilityTest, ShowsTheOwnerAndTheListsByAddress) {
  Serve(kAccounts, R"({"restrictions":"private","owner":"a/acc-1",)"
                   R"("include":{"accounts":{"acc-2":"global","acc-3":"","acc-9":"x"}}})");
  auto result = Zt({"entry-visibility", "e-1"});
  EXPECT_EQ(result.exit_code, 0) << result.out;
  EXPECT_EQ(result.out,
            "Getting visibility...\nOK\n"
            "              \n"
            "ID         e-1   \n"
            "Owner      ops@zt.example   \n"
            "Owner      boss@zt.example   \n"
            "Restrict   private   \n"
            "Includes         Set By   \n"
            "a/acc-2          global   \n"
            "dev@zt.example      \n"
            "a/acc-9          x   \n"
            "The Excludes list is empty\n");
  // The accounts are fetched before the visibility, so the addresses are at hand when the rows are
  // built.
  EXPECT_EQ(CatalogRequests(),
            (std::vector<std::string>{"GET /resolve/e-1/accounts", "GET /api/v1/e-1/visibility"}));

  // A map of the wrong type does not fail the command. It only means that no address is known, so
  // acc-1 shows as a/acc-1. The owner "global" is printed without a prefix, and with no
  // restrictions text the Restrict row shows the flag instead.
  Serve(R"({"accounts_map":"none"})",
        R"({"owner":"global","restrict":true,"exclude":{"accounts":{"acc-1":"a"}}})");
  EXPECT_EQ(Zt({"entry-visibility", "e-1"}).out,
            "Getting visibility...\nOK\n"
            "              \n"
            "ID         e-1   \n"
            "Owner      global   \n"
            "Restrict   true   \n"
            "The Includes list is empty\n"
            "Excludes   Set By   \n"
            "a/acc-1    a   \n");
}

// The owner and the lists keep their account IDs here, since addresses are for the table only. The
// indent is repeated once per level, so the acc-2 line starts with three of them. Fields that were
// not in the reply are written with their default values.
TEST_F(EntryVisibilityTest, PrintsTheRecordAsJSONIndentedByATabAndTwoBlanks) {
  Serve(kAccounts, R"({"owner":"a/acc-1","include":{"accounts":{"acc-2":""}},"restrict":true})");
  auto result = Zt({"entry-visibility", "e-1", "--json"});
  EXPECT_EQ(result.exit_code, 0) << result.out;
  EXPECT_EQ(result.out,
            "{\n"
            "\t  \"restrictions\": \"\",\n"
            "\t  \"owner\": \"a/acc-1\",\n"
            "\t  \"extendable\": false,\n"
            "\t  \"include\": {\n"
            "\t  \t  \"accounts\": {\n"
            "\t  \t  \t  \"acc-2\": \"\"\n"
            "\t  \t  }\n"
            "\t  },\n"
            "\t  \"exclude\": {\n"
            "\t  \t  \"accounts\": null\n"
            "\t  },\n"
            "\t  \"Archived\": \"0001-01-01T00:00:00Z\",\n"
            "\t  \"restrict\": true\n"
            "}\n");
  // A record with an empty owner is treated as not found, in JSON as well as in the table.
  Serve(kAccounts, R"({"owner":""})");
  EXPECT_EQ(Zt({"entry-visibility", "e-1", "--json"}).out, "{}\n");
  EXPECT_EQ(Zt({"entry-visibility", "e-1"}).out, "Getting visibility...\nOK\nentry not found\n");
}

// The missing ID is refused before anything is requested, while a bad reply is noticed only after
// the progress line.
TEST_F(EntryVisibilityTest, FailsOnAMissingIDOrABadReply) {
  auto none = Zt({"entry-visibility"});
  EXPECT_EQ(none.exit_code, 1);
  EXPECT_EQ(none.out, "FAILED\nIncorrect usage. Must specify entry ID\n\n");
  EXPECT_TRUE(CatalogRequests().empty());
  // The first reply is not an object; the second has a timestamp that cannot be read. The accounts
  // reply stays good for both, so the failure comes from the visibility. No OK may be printed in
  // between, unlike in the entry command.
  for (const char* reply : {R"(["list"])", R"({"owner":"a/x","Archived":"yesterday"})"}) {
    Serve(kAccounts, reply);
    auto result = Zt({"entry-visibility", "e-1"});
    EXPECT_EQ(result.exit_code, 1) << reply;
    EXPECT_TRUE(result.out.starts_with("Getting visibility...\nFAILED\n")) << result.out;
  }
}

}  // namespace
}  // namespace zt::catalog_plugin::commands
