// The -c value of entry-create and entry-update through the built zt against the fake
// catalog service: the body sent as given, in-line or from a file, with entry-delete beside
// them, and every body that cannot be read refused before anything is sent.
#include <gtest/gtest.h>

#include <filesystem>

#include "catalog_plugin/support/catalog_command_fixture.h"

namespace zt::catalog_plugin::commands {
namespace {

using zt::testing::FakeResponse;

class EntryBodyTest : public catalog_plugin::testing::CatalogCommandTest {};

// Also shows that 201 and 204 count as success, not just 200.
TEST_F(EntryBodyTest, CreatesUpdatesAndDeletesWithTheBodyAsGiven) {
  platform_.Route("POST", "/api/v1", FakeResponse{201, "{}"});
  platform_.Route("PUT", "/api/v1/e-1", FakeResponse{200, "{}"});
  platform_.Route("DELETE", "/api/v1/e-1", FakeResponse{204, ""});
  dir_.Write("body.txt", R"({"name":"from a file","n":1.5})");

  // The parent given with -p wins over the one in the body: "old" goes out as "p-1", and the name
  // with its percent sign is left alone.
  auto created = Zt({"entry-create", "-c", R"({"name":"50%","parent_id":"old"})", "-p", "p-1"});
  EXPECT_EQ(created.exit_code, 0) << created.out;
  EXPECT_EQ(created.out,
            "Creating catalog entry...\nOK\nSuccessfully created the catalog entry.\n");
  // A file ending in .txt is read as JSON just like a .json one. The --global flag affects only
  // the query, not the body.
  auto updated = Zt({"entry-update", "e-1", "-c", dir_.Path("body.txt"), "--global"});
  EXPECT_EQ(updated.out,
            "Updating an exisiting catalog entry...\nOK\nSuccessfully updated the catalog "
            "entry.\n");
  // A bare null is accepted as long as no parent has to be set in it. The refusal test has the
  // same file with --parent, where there is no object to hold the parent ID.
  dir_.Write("null.json", "null");
  EXPECT_EQ(Zt({"entry-create", "-c", dir_.Path("null.json")}).exit_code, 0);
  // The bodies are listed in the order of the three calls, so the update is the second one, as is
  // its request checked below.
  EXPECT_EQ(Sent(), (std::vector<std::string>{R"({"name":"50%","parent_id":"p-1"})",
                                              R"({"name":"from a file","n":1.5})", "null"}));
  EXPECT_EQ(CatalogRequests()[1], "PUT /api/v1/e-1?account=global");

  auto deleted = Zt({"entry-delete", "e-1"});
  EXPECT_EQ(deleted.exit_code, 0);
  EXPECT_EQ(deleted.out,
            "Deleting the catalog entry...\nOK\nSuccessfully deleted the catalog entry.\n");
  EXPECT_EQ(CatalogRequests().back(), "DELETE /api/v1/e-1");
}

// No routes are set up, since no command here may get as far as a request.
TEST_F(EntryBodyTest, RefusesABodyItCannotReadBeforeSendingAnything) {
  // A directory with a fitting name passes the check of the ending and fails only when it is read.
  std::filesystem::create_directory(dir_.Path("dir.json"));
  dir_.Write("list.json", "[1]");
  dir_.Write("text.txt", "\"text\"");
  // The content would be a good body, so the refusal can come only from the upper-case ending.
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
  // A stray word is a different kind of error: it exits with 2 and prints the help, where the
  // refusals above exit with 1.
  auto positional = Zt({"entry-create", "word", "-c", "{}"});
  EXPECT_EQ(positional.exit_code, 2);
  EXPECT_TRUE(positional.out.starts_with("FAILED\nIncorrect Usage.\n\nNAME:\nentry-create"));
  // Checked once at the end, this covers all the rows and the stray word together.
  EXPECT_TRUE(CatalogRequests().empty());
}

}  // namespace
}  // namespace zt::catalog_plugin::commands
