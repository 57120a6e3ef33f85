/*
 * Shows a single alias with service-alias, as a full table and as a bare ID, and checks the
 * failure for an unknown name. The name is matched without regard to case within the targeted
 * space.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "commands/resource/resource_fixture.h"
#include "commands/resource/service_alias_fixture.h"

namespace zt::commands::resource::testing {
namespace {

TEST_F(ServiceAliasesTest, ShowsOneAliasOfTheSpaceByNameInAnyCase) {
  // a-3 is spelled exactly "myalias" but lies in space-2, so a-1, "MyAlias", must be found
  // instead.
  auto shown = Zt({"service-alias", "myalias"});
  EXPECT_EQ(shown.exit_code, 0) << shown.out;
  EXPECT_EQ(shown.out,
            "Retrieving info for service alias myalias in resource group default and space "
            "dev...\n"
            "OK\n"
            "\n"
            "                       \n"
            "ID:                 a-1   \n"
            "Name:               MyAlias   \n"
            "State               active   \n"
            "Service Instance:   db   \n"
            "Space:              dev   \n"
            "Tags:               a, b   \n"
            "Parameters:         {   \n"
            "                       \"html\": \"\\u003c\\u0026\\u003e\",   \n"
            "                       \"list\": [   \n"
            "                          1,   \n"
            "                          2   \n"
            "                       ],   \n"
            "                       \"n\": 12345678901234567890   \n"
            "                    }   \n");

  // With --id the output is the ID and a line break, without progress or OK lines, so that scripts
  // can use it directly.
  auto id = Zt({"service-alias", "MYALIAS", "--id"});
  EXPECT_EQ(id.exit_code, 0);
  EXPECT_EQ(id.out, "a-1\n");

  auto missing = Zt({"service-alias", "nothing"});
  EXPECT_EQ(missing.exit_code, 1);
  EXPECT_NE(missing.out.find("FAILED\nService alias nothing was not found.\n"), std::string::npos)
      << missing.out;
}

}  // namespace
}  // namespace zt::commands::resource::testing
