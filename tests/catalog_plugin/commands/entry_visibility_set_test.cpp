// catalog entry-visibility-set through the built zt against the fake catalog service: the
// changes in their fixed order over one read of the current visibility, the owner rule,
// the e-mail look-ups, the -c record, and every refusal sending nothing.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "catalog_plugin/support/catalog_command_fixture.h"

namespace zt::catalog_plugin::commands {
namespace {

// Leaves out extendable, exclude and restrict on purpose, so that the tests also show which values
// are filled in when the record is written back.
const std::string kCurrent =
    R"({"restrictions":"public","owner":"a/acc-1","include":{"accounts":{"acc-2":"global"}},)"
    R"("Archived":"2026-01-02T03:04:05Z"})";
// kCurrent as it is sent back when nothing is changed.
const std::string kCurrentSent =
    R"({"restrictions":"public","owner":"a/acc-1","extendable":false,)"
    R"("include":{"accounts":{"acc-2":"global"}},"exclude":{"accounts":null},)"
    R"("Archived":"2026-01-02T03:04:05Z","restrict":false})";
// Has no restrictions text, unlike kCurrent, so --restrict shows its other effect here: it turns
// the restrict flag on instead of writing "private".
const std::string kUnrestricted = R"({"owner":"global","restrict":false})";
const std::string kDone =
    "Updating an exisiting catalog entry...\nOK\n"
    "Successfully updated the catalog entry's visbility.\n";

// Each test starts with three addresses that resolve for e-1. An address outside this list gets a
// 404, which the refusal test relies on.
class EntryVisibilitySetTest : public catalog_plugin::testing::CatalogCommandTest {
 protected:
  EntryVisibilitySetTest() {
    ServeAddresses("e-1", {{"dev@zt.example", R"({"GUID":"acc-7","name":"dev"})"},
                           {"boss@zt.example", R"({"GUID":"acc-9"})"},
                           {"noguid@zt.example", R"({"name":"no account ID"})"}});
  }

  // Puts the command and the entry ID in front of the flags and runs in the test's own directory,
  // so a bare file name such as visibility.txt after -c is found there.
  zt::testing::ZtResult Set(std::vector<std::string> flags) {
    flags.insert(flags.begin(), {"entry-visibility-set", "e-1"});
    return ZtInDir(std::move(flags));
  }
};

// Covers one flag or a pair per row and checks the output, the exact order of requests and the
// body written. A row with two changes still expects a single read, so the second change must work
// on the result of the first.
TEST_F(EntryVisibilitySetTest, AppliesTheChangesToTheCurrentVisibilityReadOnce) {
  struct Case {
    std::vector<std::string> flags;
    std::string current;
    // The order shows when the read happens. Addresses to be added are resolved before it, and so
    // is an owner address given alone. With --includes-remove in front, the removal needs the
    // current lists first, so the read comes before the owner's look-up.
    std::vector<std::string> requests;  // before the write
    // A JSON merge patch: a null deletes its key, and what is not named stays. Removing acc-2
    // therefore leaves an empty accounts object, not null, and acc-404, which was never listed,
    // changes nothing.
    std::string change;                 // merged over the current record as sent
  };
  const std::string read = "GET /api/v1/e-1/visibility";
  // An owner other than "global" gets "a/" put in front of whatever was given or resolved: a/123
  // becomes a/a/123, acc-9 becomes a/acc-9, and an empty account ID leaves just "a/". With both
  // --restrict and --unrestrict, restrictions ends as public, the value it started with.
  const Case cases[] = {
      // Plain IDs first, then the resolved addresses; a blank after a comma stays; an
      // account already listed keeps who set it.
      {{"--includes-add", "acc-2,dev@zt.example, acc-3"},
       kCurrent,
       {"GET /resolve/e-1/email/dev@zt.example", read},
       R"({"include":{"accounts":{" acc-3":"","acc-7":""}}})"},
      {{"--excludes-add", "acc-5", "--owner", "a/123"},
       kCurrent,
       {read},
       R"({"exclude":{"accounts":{"acc-5":""}},"owner":"a/a/123"})"},
      {{"--owner", "global"}, kCurrent, {read}, R"({"owner":"global"})"},
      {{"--owner", "boss@zt.example"},
       kCurrent,
       {"GET /resolve/e-1/email/boss@zt.example", read},
       R"({"owner":"a/acc-9"})"},
      // An answer without an account ID gives the empty one.
      {{"--includes-remove", "acc-2,acc-404", "--owner", "noguid@zt.example"},
       kCurrent,
       {read, "GET /resolve/e-1/email/noguid@zt.example"},
       R"({"include":{"accounts":{"acc-2":null}},"owner":"a/"})"},
      {{"--excludes-add", "noguid@zt.example"},
       kCurrent,
       {"GET /resolve/e-1/email/noguid@zt.example", read},
       R"({"exclude":{"accounts":{"":""}}})"},
      {{"--restrict"}, kCurrent, {read}, R"({"restrictions":"private"})"},
      {{"--restrict", "--unrestrict"}, kCurrent, {read}, R"({})"},
      {{"--restrict"}, kUnrestricted, {read}, R"({"restrict":true})"},
      {{"--unrestrict", "--global"},
       R"({"owner":"global","restrict":true})",
       {read + "?account=global"},
       R"({"restrict":false})"},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(::testing::PrintToString(row.flags));
    // Without this, the requests and bodies of earlier rows would be counted in this one.
    platform_.ClearRequests();
    ServeVisibility("e-1", row.current);
    auto result = Set(row.flags);
    EXPECT_EQ(result.exit_code, 0) << result.out;
    EXPECT_EQ(result.out, kDone);
    // Looks at the last flag only, so a row that uses --global must put it at the end. The account
    // query then has to appear on the read and on the write alike.
    bool global = row.flags.back() == "--global";
    auto requests = row.requests;
    requests.push_back("PUT /api/v1/e-1/visibility" + std::string(global ? "?account=global" : ""));
    EXPECT_EQ(CatalogRequests(), requests);
    // Must be an ASSERT, since the first body is indexed below. A failure here ends the whole
    // test, not just this row.
    ASSERT_EQ(Sent().size(), 1u);
    // The current record as sent, with the row's change merged over it.
    auto expected = nlohmann::json::parse(row.current == kCurrent ? kCurrentSent : row.current);
    // The other records are short, so they are laid over a full record of default values: empty
    // texts, null account lists, false flags and the year-one timestamp. For kUnrestricted, only
    // the owner then differs from those defaults.
    if (row.current != kCurrent) {
      expected = nlohmann::json::parse(R"({"restrictions":"","owner":"","extendable":false,)"
                                       R"("include":{"accounts":null},)"
                                       R"("exclude":{"accounts":null},)"
                                       R"("Archived":"0001-01-01T00:00:00Z","restrict":false})");
      expected.merge_patch(nlohmann::json::parse(row.current));
    }
    // Both sides are compared as parsed JSON, so the order of keys does not matter here. The -c
    // test below compares the exact text instead.
    expected.merge_patch(nlohmann::json::parse(row.change));
    EXPECT_EQ(nlohmann::json::parse(Sent()[0]), expected) << Sent()[0];
  }
}

// The record replaces the current one as a whole. Keys match whatever their case, unknown keys are
// dropped, and fields not given go out with default values, so {"RESTRICTIONS":"private"} also
// clears the owner and both lists.
TEST_F(EntryVisibilitySetTest, SendsTheRecordOfDashCAloneWithoutReadingTheCurrentOne) {
  // Served although it must not be asked for, so that a stray read would show up as an extra
  // request in the list below.
  ServeVisibility("e-1", kCurrent);
  dir_.Write("visibility.txt",
             R"({"OWNER":"a/acc-3","unknown":1,"exclude":{"accounts":{"x":"y"}}})");
  const std::pair<std::string, std::string> cases[] = {
      {R"({"RESTRICTIONS":"private"})",
       R"({"restrictions":"private","owner":"","extendable":false,"include":{"accounts":null},)"
       R"("exclude":{"accounts":null},"Archived":"0001-01-01T00:00:00Z","restrict":false})"},
      {"visibility.txt",
       R"({"restrictions":"","owner":"a/acc-3","extendable":false,"include":{"accounts":null},)"
       R"("exclude":{"accounts":{"x":"y"}},"Archived":"0001-01-01T00:00:00Z","restrict":false})"},
  };
  for (const auto& [value, sent] : cases) {
    platform_.ClearRequests();
    auto result = Set({"-c", value});
    EXPECT_EQ(result.out, kDone) << value;
    EXPECT_EQ(CatalogRequests(), (std::vector<std::string>{"PUT /api/v1/e-1/visibility"}));
    EXPECT_EQ(Sent(), (std::vector<std::string>{sent}));
  }
}

// The third column tells how far each refusal gets. Most happen before any request, but two need
// the current record first: removing from a list that turns out to be empty, and mixing -c with
// another flag.
TEST_F(EntryVisibilitySetTest, RefusesAndSendsNothing) {
  struct Case {
    std::vector<std::string> words;
    std::string message;
    std::vector<std::string> requests;
  };
  const std::string read = "GET /api/v1/e-1/visibility";
  const std::string invalid =
      "Invalid input. For a list of required parameters, see documentation for the catalog "
      "entry model.";
  // An empty owner counts as no change at all. For -c, a leading blank, a lone brace and the
  // upper-case ending .JSON all give the general input message, whereas {"owner":7} gets as far as
  // the parser and fails on the type. The unknown address stops the command at its look-up, before
  // the visibility is read.
  const Case cases[] = {
      {{"entry-visibility-set"}, "Incorrect usage. Must specify entry ID", {}},
      {{"entry-visibility-set", ""}, "Incorrect usage. Must specify entry ID", {}},
      {{"entry-visibility-set", "e-1"}, "No change requested: give a changing flag or -c.", {}},
      {{"entry-visibility-set", "e-1", "--owner", ""},
       "No change requested: give a changing flag or -c.",
       {}},
      {{"entry-visibility-set", "e-1", "--excludes-remove", "acc-1"},
       "The list is already empty",
       {read}},
      {{"entry-visibility-set", "e-1", "--restrict", "-c", R"({"restrict":true})"},
       "Incorrect Usage. The -c flag cannot be used in conjunction with any other flags. All "
       "other flags can be used in any combination",
       {read}},
      {{"entry-visibility-set", "e-1", "-c", "{"}, invalid, {}},
      {{"entry-visibility-set", "e-1", "-c", " {}"}, invalid, {}},
      {{"entry-visibility-set", "e-1", "-c", "visibility.JSON"}, invalid, {}},
      {{"entry-visibility-set", "e-1", "-c", "missing.json"}, "Unable to read the file", {}},
      {{"entry-visibility-set", "e-1", "-c", R"({"owner":7})"}, "Unable to parse JSON", {}},
      {{"entry-visibility-set", "e-1", "-c", "list.json"}, "Unable to parse JSON", {}},
      {{"entry-visibility-set", "e-1", "--includes-add", "acc-1,who@zt.example"},
       R"([404] {"message":"no account","error-code":404})",
       {"GET /resolve/e-1/email/who@zt.example"}},
  };
  ServeVisibility("e-1", kCurrent);
  // Readable and valid JSON, but a list where a record is needed. The file missing.json is
  // deliberately never written.
  dir_.Write("list.json", "[]");
  for (const auto& row : cases) {
    SCOPED_TRACE(::testing::PrintToString(row.words));
    platform_.ClearRequests();
    // Runs the words as they are instead of through Set, because some rows leave out the entry ID
    // or give an empty one.
    auto result = ZtInDir(row.words);
    EXPECT_EQ(result.exit_code, 1);
    EXPECT_EQ(result.out, "FAILED\n" + row.message + "\n\n");
    EXPECT_EQ(CatalogRequests(), row.requests);
    // Rows may list reads and look-ups, so the request list alone does not say this: no body may
    // have gone out.
    EXPECT_TRUE(Sent().empty());
  }
}

}  // namespace
}  // namespace zt::catalog_plugin::commands
