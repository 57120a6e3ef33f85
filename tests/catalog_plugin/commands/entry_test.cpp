// The entry commands through the built zt against the fake catalog service: entry as a
// table and as sorted JSON, create, update and delete with the -c reading rules, and
// entry-copy with its checks; the e-mail pattern over a table of addresses.
#include <gtest/gtest.h>

#include <filesystem>

#include "catalog_plugin/commands/entry_copy.h"
#include "catalog_plugin/support/catalog_command_test.h"

namespace zt::catalog_plugin::commands {
namespace {

using catalog_plugin::testing::Page;
using zt::testing::FakeResponse;

class EntryTest : public catalog_plugin::testing::CatalogCommandTest {};

TEST_F(EntryTest, ShowsAnEntryOrItsChildrenAsATable) {
  ServeEntry("e-1", R"({"id":"e-1","name":"100% queue","kind":"service","group":true,)"
                    R"("provider":{"name":"Zantrel"},"tags":["a","b"]})");
  // Children of odd shapes: what is missing or of another type shows empty.
  platform_.Route("GET", "/api/v1/e-1/*",
                  FakeResponse{200, Page({R"({"id":"c-1","name":7,"provider":{"email":"x"}})",
                                          R"({"kind":"plan","group":"yes","provider":"p",)"
                                          R"("tags":["t",1,"u"]})",
                                          R"({"id":"c-3","provider":{"name":2},"tags":"t"})"})});
  auto one = Zt({"entry", "e-1"});
  EXPECT_EQ(one.exit_code, 0) << one.out;
  EXPECT_EQ(one.out,
            "Getting catalog entry...\nOK\n"
            "ID    Name         Kind      Group   Provider   Tags   \n"
            "e-1   100% queue   service   true    Zantrel    a,b   \n");
  auto children = Zt({"entry", "e-1", "--children"});
  EXPECT_EQ(children.exit_code, 0) << children.out;
  EXPECT_EQ(children.out,
            "Getting catalog entry...\nOK\n"
            "ID    Name   Kind   Group   Provider   Tags   \n"
            "c-1                 false   Unknown       \n"
            "             plan   false   Unknown    t,,u   \n"
            "c-3                 false   Unknown       \n");
}

TEST_F(EntryTest, PrintsTheServicesJSONWithSortedKeys) {
  ServeEntry("e-1", R"({"name":"n","id":"e-1","tags":["b","a"]})");
  platform_.Route("GET", "/api/v1/e-2/*", FakeResponse{200, Page({})});
  EXPECT_EQ(Zt({"entry", "e-1", "--json"}).out,
            "{\n    \"id\": \"e-1\",\n    \"name\": \"n\",\n    \"tags\": [\n        \"b\",\n"
            "        \"a\"\n    ]\n}\n");
  EXPECT_EQ(Zt({"entry", "e-2", "--children", "--json"}).out, "{}\n");
  EXPECT_EQ(Zt({"entry", "e-2", "--children"}).out,
            "Getting catalog entry...\nOK\nentry not found\n");
  ServeEntry("e-3", R"(["not","an","entry"])");
  auto list = Zt({"entry", "e-3"});
  EXPECT_EQ(list.exit_code, 1);
  EXPECT_EQ(list.out, "Getting catalog entry...\nOK\nFAILED\nUnable to parse JSON\n\n");
  auto none = Zt({"entry"});
  EXPECT_EQ(none.exit_code, 1);
  EXPECT_EQ(none.out, "FAILED\nIncorrect usage. Must specify entry ID\n\n");
}

TEST_F(EntryTest, CreatesUpdatesAndDeletesWithTheBodyAsGiven) {
  platform_.Route("POST", "/api/v1", FakeResponse{201, "{}"});
  platform_.Route("PUT", "/api/v1/e-1", FakeResponse{200, "{}"});
  platform_.Route("DELETE", "/api/v1/e-1", FakeResponse{204, ""});
  dir_.Write("body.txt", R"({"name":"from a file","n":1.5})");

  auto created = Zt({"entry-create", "-c", R"({"name":"50%","parent_id":"old"})", "-p", "p-1"});
  EXPECT_EQ(created.exit_code, 0) << created.out;
  EXPECT_EQ(created.out,
            "Creating catalog entry...\nOK\nSuccessfully created the catalog entry.\n");
  auto updated = Zt({"entry-update", "e-1", "-c", dir_.Path("body.txt"), "--global"});
  EXPECT_EQ(updated.out,
            "Updating an exisiting catalog entry...\nOK\nSuccessfully updated the catalog "
            "entry.\n");
  dir_.Write("null.json", "null");
  EXPECT_EQ(Zt({"entry-create", "-c", dir_.Path("null.json")}).exit_code, 0);
  EXPECT_EQ(Sent(), (std::vector<std::string>{R"({"name":"50%","parent_id":"p-1"})",
                                              R"({"name":"from a file","n":1.5})", "null"}));
  EXPECT_EQ(CatalogRequests()[1], "PUT /api/v1/e-1?account=global");

  auto deleted = Zt({"entry-delete", "e-1"});
  EXPECT_EQ(deleted.exit_code, 0);
  EXPECT_EQ(deleted.out,
            "Deleting the catalog entry...\nOK\nSuccessfully deleted the catalog entry.\n");
  EXPECT_EQ(CatalogRequests().back(), "DELETE /api/v1/e-1");
}

TEST_F(EntryTest, RefusesABodyItCannotReadBeforeSendingAnything) {
  std::filesystem::create_directory(dir_.Path("dir.json"));
  dir_.Write("list.json", "[1]");
  dir_.Write("text.txt", "\"text\"");
  dir_.Write("upper.JSON", "{}");
  dir_.Write("null.json", "null");
  const std::string invalid =
      "Invalid input. For a list of required parameters, see documentation for the catalog "
      "entry model.";
  struct Case {
    std::vector<std::string> words;
    std::string message;
  } cases[] = {
      {{"entry-create", "-c", R"( {"a":1})"}, invalid},
      {{"entry-create"}, invalid},
      {{"entry-update", "e-1", "-c", "{"}, invalid},
      {{"entry-update", "e-1", "-c", "{\"a\":}"}, "Unable to parse JSON"},
      {{"entry-create", "-c", dir_.Path("upper.JSON")}, invalid},
      {{"entry-create", "-c", dir_.Path("missing.json")}, "Unable to read the file"},
      {{"entry-create", "-c", dir_.Path("dir.json")}, "Unable to read the file"},
      {{"entry-create", "-c", dir_.Path("list.json")}, "Unable to parse JSON"},
      {{"entry-update", "e-1", "-c", dir_.Path("text.txt")}, "Unable to parse JSON"},
      {{"entry-create", "-c", dir_.Path("null.json"), "--parent", "p-1"}, "Unable to parse JSON"},
      {{"entry-update", "", "-c", "{}"}, "Incorrect usage. Must specify entry ID"},
      {{"entry-delete"}, "Incorrect usage. Must specify entry ID"},
  };
  for (const auto& c : cases) {
    auto result = Zt(c.words);
    EXPECT_EQ(result.exit_code, 1) << c.words.back();
    EXPECT_EQ(result.out, "FAILED\n" + c.message + "\n\n") << c.words.back();
  }
  auto positional = Zt({"entry-create", "word", "-c", "{}"});
  EXPECT_EQ(positional.exit_code, 2);
  EXPECT_TRUE(positional.out.starts_with("FAILED\nIncorrect Usage.\n\nNAME:\nentry-create"));
  EXPECT_TRUE(CatalogRequests().empty());
}

const std::string kSource =
    R"({"id":"e-1","name":"queue","kind":"service","parent_id":"p-0","tags":["t"],)"
    R"("provider":{"name":"Zantrel","email":"ops@zantrel.example"},"unknown":"dropped"})";

TEST_F(EntryTest, CopiesAnEntryUnderANewIDAndName) {
  ServeEntry("e-1", kSource);
  platform_.Route("POST", "/api/v1", FakeResponse{201, "{}"});
  auto copied = Zt({"entry-copy", "e-1", "queue 2", "e-2", "--provider-email", "a.b@zt.example"});
  EXPECT_EQ(copied.exit_code, 0) << copied.out;
  EXPECT_EQ(copied.out, "Creating catalog entry...\nsuccessfully created new object\n");
  EXPECT_EQ(CatalogRequests(),
            (std::vector<std::string>{"GET /api/v1/e-1?depth=0&include=%2A", "POST /api/v1"}));
  auto sent = Sent();
  ASSERT_EQ(sent.size(), 1u);
  const std::string& body = sent[0];
  EXPECT_TRUE(body.starts_with(R"({"id":"e-2","name":"queue 2","kind":"service",)"
                               R"("provider":{"name":"Zantrel","email":"a.b@zt.example"},)"
                               R"("group":false,"tags":["t"],)"))
      << body;
  EXPECT_NE(body.find(R"("parent_id":"p-0")"), std::string::npos) << body;
  EXPECT_EQ(body.find("unknown"), std::string::npos) << body;

  Zt({"entry-copy", "e-1", "q", "e-3", "-p", "p-9", "--provider", "Other"});
  ASSERT_EQ(Sent().size(), 2u);
  EXPECT_NE(Sent()[1].find(R"("provider":{"name":"Other","email":"ops@zantrel.example"})"),
            std::string::npos);
  EXPECT_NE(Sent()[1].find(R"("parent_id":"p-9")"), std::string::npos);
}

TEST_F(EntryTest, RefusesACopyItCannotMakeAndCreatesNothing) {
  ServeEntry("e-1", kSource);
  ServeEntry("nope", R"({"code":404,"message":"no such entry"})", 404);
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
    EXPECT_EQ(result.out, "FAILED\n" + c.message + "\n\n");
  }
  EXPECT_TRUE(Sent().empty());
}

TEST(EmailAddressTest, TheWholeTextMustMatchThePattern) {
  struct Case {
    const char* text;
    bool valid;
  } cases[] = {
      {"ops@zantrel.example", true},
      {"a.b+c@zt.example.", true},
      {"!#$%&'*+-/=?^_`{|}~@zt.example", true},
      // The pattern's quoted form repeats quote-and-character pairs, so only this shape of
      // quoted local part passes; the pattern decides, as it always has.
      {"\"q\"@zt.example", true},
      {"\"quoted local\"@zt.example", false},
      {"ünï@zantrel.example", true},
      {"ops@zantrel", false},
      {"ops.zantrel.example", false},
      {"ops@zantrel.example..", false},
      {".ops@zantrel.example", false},
      {"ops@-zantrel.example", false},
      {"ops@zantrel.example1", false},
      {" ops@zantrel.example", false},
      {"ops@zantrel.example\n", false},
  };
  for (const auto& c : cases) EXPECT_EQ(IsEmailAddress(c.text), c.valid) << c.text;
}

}  // namespace
}  // namespace zt::catalog_plugin::commands
