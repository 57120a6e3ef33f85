// "zt sk hardware create-options" through the built zt: the one package read by its key
// name, and its five tables.
#include <gtest/gtest.h>

#include "infra_plugin/commands/hardware/create_fixture.h"

namespace zt::testing {
namespace {

// Checks how the catalogue package is looked up and then printed. The first test inspects the
// query sent for the package, then replaces the fixture's reply with lists of zero and of two
// packages, which both create-options and create must refuse. The second test keeps the fixture's
// reply and compares the whole output with a stored text file.
TEST_F(HardwareCreateTest, ReadsExactlyOnePackageByItsKeyName) {
  ASSERT_EQ(zt_.Run({"sk", "hardware", "create-options"}).exit_code, 0);
  auto sent = platform_.RequestsTo("GET", "/rest/v3.1/Skarneth_Product_Package/getAllObjects.json");
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].Query("objectFilter"), R"({"keyName":{"operation":"BARE_METAL_SERVER"}})");
  EXPECT_EQ(sent[0].Query("objectMask"),
            "mask[items[keyName,capacity,description,attributes[id,attributeTypeKeyName],"
            "itemCategory[id,categoryCode],softwareDescription[id,referenceCode,longDescription],"
            "prices],activePresets,regions[location[location[priceGroups]]]]");
  // Two matches are refused just like none, so the command may not simply take the first entry of
  // the list.
  for (const char* packages : {"[]", R"([{"id":1},{"id":2}])"}) {
    api_.Rest("GET", "Skarneth_Product_Package/getAllObjects.json", {200, packages});
    auto options = zt_.Run({"sk", "hardware", "create-options"});
    EXPECT_EQ(options.exit_code, 2);
    // The two commands join the same texts differently: here no line break stands between the
    // sentences, while create below puts one there.
    EXPECT_NE(options.err.find("Failed to get product package for hardware server.Ordering "
                               "package is not found"),
              std::string::npos)
        << options.err;
    auto create = zt_.Run(With({"-f"}));
    EXPECT_EQ(create.exit_code, 2);
    EXPECT_NE(create.err.find("Failed to get product package for hardware server.\nOrdering "
                              "package is not found"),
              std::string::npos)
        << create.err;
  }
  // Checked once after the loop, this covers the create runs for both replies: -f skips the
  // question but must not get past a failed package look-up.
  EXPECT_TRUE(Placed().empty());
}

TEST_F(HardwareCreateTest, CreateOptionsPrintsFiveTablesInByteOrder) {
  auto result = zt_.Run({"sk", "hardware", "create-options"});
  ASSERT_EQ(result.exit_code, 0) << result.err;
  EXPECT_EQ(result.out, Fixture("create_options.txt"));
}

}  // namespace
}  // namespace zt::testing
