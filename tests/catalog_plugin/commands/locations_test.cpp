// catalog locations through the built zt against the fake catalog service: the tree of
// every geography, one geography by ID, the kind lists, JSON, "results.csv", and the usage
// errors with how far each lets the command get.
#include <gtest/gtest.h>

#include "catalog_plugin/support/catalog_command_fixture.h"

namespace zt::catalog_plugin::commands {
namespace {

using catalog_plugin::testing::Page;

// Gives a zone without children, with the same text as ID and name.
std::string Zone(const std::string& id) {
  return R"({"id":")" + id + R"(","name":")" + id + R"(","kind":"az"})";
}

// Europe: two regions with zones below them; Asia: nothing below it.
const std::string kEurope =
    R"({"id":"geo-eu","name":"europe","kind":"geography","tags":["a","b"],"children":[)"
    R"({"id":"reg-zt","name":"eu-zt","kind":"region","children":[)" +
    Zone("eu-zt-1") + "," + Zone("eu-zt-2") +
    R"(]},{"id":"reg-gb","name":"eu-gb","kind":"region","children":[)" + Zone("eu-gb-1") + "]}]}";
// Has no children key at all, and a percent sign that must survive the printing.
const std::string kAsia = R"({"id":"geo-ap","name":"asia 100%","kind":"geography"})";

class LocationsTest : public catalog_plugin::testing::CatalogCommandTest {
 protected:
  // The list page carries only IDs, so names, kinds and children can come only from the request
  // made for each geography. The region is served under its own ID as well, for the test that asks
  // for it with --id.
  LocationsTest() {
    ServePages({Page({R"({"id":"geo-eu"})", R"({"id":"geo-ap"})"})});
    ServeEntry("geo-eu", kEurope);
    ServeEntry("geo-ap", kAsia);
    ServeEntry("reg-zt", R"({"id":"reg-zt","name":"eu-zt","kind":"region"})");
  }

  // One request for the list, then one per geography in the order of the list. The query keys are
  // sorted, and %2A and %3A are the encoded asterisk and colon.
  const std::vector<std::string> kAllRequests = {
      "GET /api/v1?descending=true&include=%2A&q=kind%3Ageography&sort-by=displayname",
      "GET /api/v1/geo-eu?depth=%2A&include=%2A",
      "GET /api/v1/geo-ap?depth=%2A&include=%2A",
  };
};

// Parents come before their children. A bar runs down the left while a sibling is still to come:
// the zones of eu-zt have one because eu-gb follows, and the zone of eu-gb has blanks instead
// because its region is the last.
TEST_F(LocationsTest, ShowsTheTreeOfEveryGeography) {
  auto result = Zt({"locations"});
  EXPECT_EQ(result.exit_code, 0) << result.out;
  EXPECT_EQ(result.out,
            "Getting geos...\n"
            "OK\n"
            "                                            \n"
            "Name            Kind        ID           \n"
            "europe          geography   geo-eu       \n"
            "|__eu-zt        region      reg-zt       \n"
            "|  |__eu-zt-1   az          eu-zt-1      \n"
            "|  |__eu-zt-2   az          eu-zt-2      \n"
            "|__eu-gb        region      reg-gb       \n"
            "   |__eu-gb-1   az          eu-gb-1      \n"
            "asia 100%       geography   geo-ap       \n");
  EXPECT_EQ(CatalogRequests(), kAllRequests);
}

// The search goes through all levels of each tree, and the result is a flat table without the tree
// marks. Asia has nothing below it and adds no row.
TEST_F(LocationsTest, ListsTheEntriesOfOneKindAfterTheMatchesBelowThem) {
  auto regions = Zt({"locations", "--kind", "region"});
  EXPECT_EQ(regions.exit_code, 0) << regions.out;
  EXPECT_EQ(regions.out,
            "Getting geos...\nOK\n"
            "                                \n"
            "Name    Kind     ID          \n"
            "eu-zt   region   reg-zt      \n"
            "eu-gb   region   reg-gb      \n");
  // Together with a kind, --json only silences the progress lines; the result is still a table.
  auto zones = Zt({"locations", "-k", "az", "--json"});
  EXPECT_EQ(zones.exit_code, 0) << zones.out;
  EXPECT_EQ(zones.out,
            "                                 \n"
            "Name      Kind   ID           \n"
            "eu-zt-1   az     eu-zt-1      \n"
            "eu-zt-2   az     eu-zt-2      \n"
            "eu-gb-1   az     eu-gb-1      \n");
  // A valid kind that matches nothing gives the "No Results" row, not an error.
  auto none = Zt({"locations", "--kind", "dc"});
  EXPECT_EQ(none.out, "Getting geos...\nOK\n             \nResults   No Results   \n");
}

// Kinds are matched with their case, so REGION is unknown although region is valid. The check
// comes after the fetching, which is why OK is printed and the full list of requests is expected.
TEST_F(LocationsTest, RefusesAnUnknownKindOnlyAfterEveryRequest) {
  auto result = Zt({"locations", "--kind", "REGION"});
  EXPECT_EQ(result.exit_code, 1);
  EXPECT_EQ(result.out,
            "Getting geos...\nOK\nFAILED\n"
            "Unsupported kind REGION. The valid inputs are: geography region az dc \n\n");
  EXPECT_EQ(CatalogRequests(), kAllRequests);
}

// With --json the line about getting the geographies is dropped, but OK stays in front of the
// record.
TEST_F(LocationsTest, ShowsOneGeographyByID) {
  auto json = Zt({"locations", "--id", "geo-ap", "--json", "--global"});
  EXPECT_EQ(json.exit_code, 0) << json.out;
  // The record's own key order, then the blank header line of the command's table.
  EXPECT_TRUE(
      json.out.starts_with("OK\n"
                           "{\n"
                           "    \"id\": \"geo-ap\",\n"
                           "    \"name\": \"asia 100%\",\n"
                           "    \"kind\": \"geography\",\n"
                           "    \"provider\": {\n"
                           "        \"name\": \"\",\n"
                           "        \"email\": \"\"\n"
                           "    },\n"
                           "    \"group\": false,\n"
                           "    \"tags\": null,\n"))
      << json.out;
  // Only the start and the end of the record are compared, so the fields between them can change
  // without failing this test. Fields the service left out appear as empty texts, false or null.
  EXPECT_TRUE(
      json.out.ends_with("    \"children\": null,\n"
                         "    \"overview_ui\": null,\n"
                         "    \"parent_id\": \"\",\n"
                         "    \"images\": {\n"
                         "        \"image\": \"\"\n"
                         "    }\n"
                         "}\n"
                         "      \n"))
      << json.out;
  // The account joins the query in sorted order, ahead of depth.
  EXPECT_EQ(CatalogRequests().back(), "GET /api/v1/geo-ap?account=global&depth=%2A&include=%2A");

  // An empty --kind counts as not given, so it does not clash with the ID. The command gets as far
  // as fetching the entry and then refuses it because it is a region.
  auto region = Zt({"locations", "-i", "reg-zt", "--kind", ""});
  EXPECT_EQ(region.exit_code, 1);
  EXPECT_EQ(region.out,
            "Getting geos...\nOK\nFAILED\n"
            "The specified entry is not a catalog entry with kind 'geography'.\n\n");
}

// Runs in the test's directory because the file is written to the current one, where Results looks
// for it. Only the geographies become records, not the regions and zones below them. Group comes
// before Tags although it was asked for second, and "a,b" is quoted because of its comma.
TEST_F(LocationsTest, WritesOneRecordPerGeographyToResultsCSV) {
  auto result = ZtInDir({"locations", "--csv", "--col", "tags,group"});
  EXPECT_EQ(result.exit_code, 0) << result.out;
  EXPECT_EQ(result.out, "Getting geos...\nOK\nSuccessfully created 'results.csv'\n      \n");
  EXPECT_EQ(Results(),
            "Id,Name,Kind,Group,Tags\n"
            "geo-eu,europe,geography,false,\"a,b\"\n"
            "geo-ap,asia 100%,geography,false,\n");
}

// Replaces the page set up by the fixture with an empty one. Each form has its own way to say
// nothing was found: a table row, an empty JSON list, or a file with just the header.
TEST_F(LocationsTest, AnEmptyCatalogShowsNoResultsEveryWay) {
  ServePages({Page({})});
  EXPECT_EQ(Zt({"locations"}).out, "Getting geos...\nOK\n             \nResults   No Results   \n");
  EXPECT_EQ(Zt({"locations", "--json"}).out, "[]\n      \n");
  ZtInDir({"locations", "--csv"});
  EXPECT_EQ(Results(), "Id,Name,Kind\n");
}

// The fixture would answer these requests, so the empty request list at the end shows that none
// was made.
TEST_F(LocationsTest, RefusesWrongUsageBeforeAnyRequest) {
  auto positional = Zt({"locations", "geo-eu"});
  EXPECT_EQ(positional.exit_code, 2);
  EXPECT_TRUE(positional.out.starts_with("FAILED\nIncorrect Usage.\n\nNAME:\nlocations - "))
      << positional.out;
  struct Case {
    std::vector<std::string> words;
    std::string message;
  } cases[] = {
      {{"--col", ""}, "Unsupported column . The valid inputs are: group provider tags "},
      {{"--json", "--csv"}, "Incorrect usage. Cannot specify both --json and --csv."},
      {{"--id", "geo-eu", "--kind", "az"}, "Incorrect usage. Cannot specify both 'kind' and 'id'"},
  };
  for (const auto& c : cases) {
    std::vector<std::string> words{"locations"};
    words.insert(words.end(), c.words.begin(), c.words.end());
    auto result = Zt(words);
    EXPECT_EQ(result.exit_code, 1) << c.message;
    EXPECT_EQ(result.out, "FAILED\n" + c.message + "\n\n");
  }
  EXPECT_TRUE(CatalogRequests().empty());
}

// Europe is served without trouble and Asia then fails. Neither OK nor a part of the tree may be
// printed, so the output goes straight from the progress line to FAILED.
TEST_F(LocationsTest, AFailingSubtreeEndsTheCommandWithItsError) {
  ServeEntry("geo-ap", R"({"message":"gone"})", 500);
  auto result = Zt({"locations"});
  EXPECT_EQ(result.exit_code, 1);
  EXPECT_TRUE(result.out.starts_with("Getting geos...\nFAILED\n")) << result.out;
}

}  // namespace
}  // namespace zt::catalog_plugin::commands
