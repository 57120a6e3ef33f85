/*
 * Lists the fixture's three templates, first plainly and then with -d. The plain table is compared
 * character by character, which pins the column widths as well as the values derived from tags,
 * while the second run checks only the ends of lines.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "commands/app/app_fixture.h"
#include "commands/catalog/templates_fixture.h"
#include "support/fake_platform.h"

namespace zt::commands::catalog {
namespace {

TEST_F(TemplatesTest, ListsTemplatesWithDerivedProviderVersionAndMemory) {
  // A memory of 0 leaves its cell blank, as absent categories do.
  ZtResult result = Zt({"catalog", "templates"});
  ASSERT_EQ(result.exit_code, 0) << result.out << result.err;
  // Every cell is followed by three blanks, the last column too.
  EXPECT_EQ(result.out,
            "Listing templates...\nOK\n"
            "ID     Name           Provider    Version            Default Memory   Categories   "
            "Type   \n"
            "node   Node starter   Community   1.2 Experimental   512MB            web, node    "
            "boilerplate   \n"
            "bare   Bare                       2.0 BETA                                         "
            "runtime   \n"
            "qelt   Made here      Qelt        1                                                "
            "runtime   \n"
            "\n");
  ZtResult described = Zt({"catalog", "templates", "-d"});
  ASSERT_EQ(described.exit_code, 0) << described.out;
  EXPECT_NE(described.out.find("Type          Description   \n"), std::string::npos)
      << described.out;
  EXPECT_NE(described.out.find("boilerplate   A web app   \n"), std::string::npos) << described.out;
  // An empty last cell is not padded: "runtime" takes 4 blanks to reach the width of
  // "boilerplate", 3 as separator and 3 after the empty description, 10 in all.
  EXPECT_NE(described.out.find("runtime          \n"), std::string::npos) << described.out;
}

}  // namespace
}  // namespace zt::commands::catalog
