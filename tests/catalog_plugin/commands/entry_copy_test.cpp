// catalog entry-copy through the built zt against the fake catalog service: the copy under
// a new ID and name with the fields the flags change, and its checks.
#include <gtest/gtest.h>

#include "catalog_plugin/support/catalog_command_fixture.h"

namespace zt::catalog_plugin::commands {
namespace {

using zt::testing::FakeResponse;

// Runs entry-copy with different words and checks the exit code, the printed text and what reached
// the fake service. A good copy reads the source entry with a GET and then POSTs the changed
// entry; a refused one must send no body. Routes are set up before Zt is called, and Sent keeps
// growing over the runs within one test.
class EntryCopyTest : public catalog_plugin::testing::CatalogCommandTest {};

// The provider has both a name and an email so that changing one can show the other surviving. The
// unknown field must not reach the copy.
const std::string kCopiedEntry =
    R"({"id":"e-1","name":"queue","kind":"service","parent_id":"p-0","tags":["t"],)"
    R"("provider":{"name":"Zantrel","email":"ops@zantrel.example"},"unknown":"dropped"})";

TEST_F(EntryCopyTest, CopiesAnEntryUnderANewIDAndName) {
  ServeEntry("e-1", kCopiedEntry);
  platform_.Route("POST", "/api/v1", FakeResponse{201, "{}"});
  auto copied = Zt({"entry-copy", "e-1", "queue 2", "e-2", "--provider-email", "a.b@zt.example"});
  EXPECT_EQ(copied.exit_code, 0) << copied.out;
  EXPECT_EQ(copied.out, "Creating catalog entry...\nsuccessfully created new object\n");
  EXPECT_EQ(CatalogRequests(),
            (std::vector<std::string>{"GET /api/v1/e-1?depth=0&include=%2A", "POST /api/v1"}));
  auto sent = Sent();
  ASSERT_EQ(sent.size(), 1u);
  const std::string& body = sent[0];
  // Just the start is compared, as more fields follow. group is written as false although the
  // source entry has no such field.
  EXPECT_TRUE(body.starts_with(R"({"id":"e-2","name":"queue 2","kind":"service",)"
                               R"("provider":{"name":"Zantrel","email":"a.b@zt.example"},)"
                               R"("group":false,"tags":["t"],)"))
      << body;
  EXPECT_NE(body.find(R"("parent_id":"p-0")"), std::string::npos) << body;
  EXPECT_EQ(body.find("unknown"), std::string::npos) << body;

  // Here --provider replaces the name alone and the email stays that of the source, while -p
  // overrides the parent p-0. The first run's body is still in Sent, so this one is at index 1.
  Zt({"entry-copy", "e-1", "q", "e-3", "-p", "p-9", "--provider", "Other"});
  ASSERT_EQ(Sent().size(), 2u);
  EXPECT_NE(Sent()[1].find(R"("provider":{"name":"Other","email":"ops@zantrel.example"})"),
            std::string::npos);
  EXPECT_NE(Sent()[1].find(R"("parent_id":"p-9")"), std::string::npos);
}

TEST_F(EntryCopyTest, RefusesACopyItCannotMakeAndCreatesNothing) {
  ServeEntry("e-1", kCopiedEntry);
  ServeEntry("nope", R"({"code":404,"message":"no such entry"})", 404);
  // The command takes exactly three arguments after its name. Two or four are a usage error with
  // exit code 2, unlike the bad values below, which exit with 1.
  for (auto words : {std::vector<std::string>{"entry-copy", "e-1", "q"},
                     std::vector<std::string>{"entry-copy", "e-1", "q", "e-2", "more"}}) {
    auto result = Zt(words);
    EXPECT_EQ(result.exit_code, 2) << words.size();
    EXPECT_TRUE(result.out.starts_with("FAILED\nIncorrect Usage.\n\nNAME:\nentry-copy"));
  }
  struct Case {
    std::vector<std::string> words;
    std::string message;
  } cases[] = {
      {{"", "q", "e-2"}, "Incorrect usage. Must specify entry ID"},
      {{"nope", "q", "e-2"}, "[404] no such entry"},
      {{"e-1", "", "e-2"}, "Must provide a new name"},
      {{"e-1", "q", ""}, "Must provide a new id"},
      {{"e-1", "q", "e-2", "--provider-email", "ops.zantrel.example"},
       "The email provided was not valid"},
  };
  for (const auto& c : cases) {
    std::vector<std::string> words{"entry-copy"};
    words.insert(words.end(), c.words.begin(), c.words.end());
    auto result = Zt(words);
    EXPECT_EQ(result.exit_code, 1) << c.message;
    // The whole output is compared, so the "Creating catalog entry..." line must not appear before
    // a refusal.
    EXPECT_EQ(result.out, "FAILED\n" + c.message + "\n\n");
  }
  // Checked once at the end, this covers the runs of both loops.
  EXPECT_TRUE(Sent().empty());
}

}  // namespace
}  // namespace zt::catalog_plugin::commands
