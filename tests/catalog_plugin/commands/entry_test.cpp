// catalog entry through the built zt against the fake catalog service: an entry or its
// children as a table, and as sorted JSON.
#include <gtest/gtest.h>

#include "catalog_plugin/support/catalog_command_fixture.h"

namespace zt::catalog_plugin::commands {
namespace {

using catalog_plugin::testing::Page;
using zt::testing::FakeResponse;

// The suite adds nothing to the shared fixture. It exists so that the tests report under their own
// name.
class EntryTest : public catalog_plugin::testing::CatalogCommandTest {};

// Both forms print the same progress lines and the same six columns. The percent sign in the name
// has to reach the output unchanged.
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
  // Not each odd value ends up blank. In the first child the numeric name does, but a provider
  // without a name shows as Unknown. In the second, the text "yes" counts as group false, and the
  // tags ["t",1,"u"] become "t,,u", so the number keeps its place between the commas. Tags that
  // are not a list show nothing.
  auto children = Zt({"entry", "e-1", "--children"});
  EXPECT_EQ(children.exit_code, 0) << children.out;
  EXPECT_EQ(children.out,
            "Getting catalog entry...\nOK\n"
            "ID    Name   Kind   Group   Provider   Tags   \n"
            "c-1                 false   Unknown       \n"
            "             plan   false   Unknown    t,,u   \n"
            "c-3                 false   Unknown       \n");
}

// Sorting applies to object keys only: name, id, tags comes out as id, name, tags, while the array
// keeps b before a. With --json the progress lines are left out, so the output can be parsed as it
// stands.
TEST_F(EntryTest, PrintsTheServicesJSONWithSortedKeys) {
  ServeEntry("e-1", R"({"name":"n","id":"e-1","tags":["b","a"]})");
  platform_.Route("GET", "/api/v1/e-2/*", FakeResponse{200, Page({})});
  EXPECT_EQ(Zt({"entry", "e-1", "--json"}).out,
            "{\n    \"id\": \"e-1\",\n    \"name\": \"n\",\n    \"tags\": [\n        \"b\",\n"
            "        \"a\"\n    ]\n}\n");
  // An empty page of children is not a parse error. It prints an empty object as JSON and "entry
  // not found" as a table.
  EXPECT_EQ(Zt({"entry", "e-2", "--children", "--json"}).out, "{}\n");
  EXPECT_EQ(Zt({"entry", "e-2", "--children"}).out,
            "Getting catalog entry...\nOK\nentry not found\n");
  // The reply is valid JSON but not an object. OK is already printed by then, because the request
  // succeeded and only the reading of its body fails.
  ServeEntry("e-3", R"(["not","an","entry"])");
  auto list = Zt({"entry", "e-3"});
  EXPECT_EQ(list.exit_code, 1);
  EXPECT_EQ(list.out, "Getting catalog entry...\nOK\nFAILED\nUnable to parse JSON\n\n");
  auto none = Zt({"entry"});
  EXPECT_EQ(none.exit_code, 1);
  EXPECT_EQ(none.out, "FAILED\nIncorrect usage. Must specify entry ID\n\n");
}

}  // namespace
}  // namespace zt::catalog_plugin::commands
