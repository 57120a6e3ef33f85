/*
 * Lists aliases with service-aliases for the whole targeted space or for one instance, chosen by
 * ID or name. The aliases are narrowed to the space and the instance, and the instance names are
 * then looked up for the table. One failed lookup fails the whole listing, so the routes decide
 * which listings can succeed.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "commands/resource/resource_fixture.h"
#include "commands/resource/service_alias_fixture.h"

namespace zt::commands::resource::testing {
namespace {

TEST_F(ServiceAliasesTest, ListsTheAliasesOfTheSpaceOrOfOneInstance) {
  // The fixture's constructor routes single instances by ID; finding an instance by name needs
  // this listing as well.
  ServeInstances("/v1/resource_instances", {InstanceJson("i-1", "db", "")});
  // The space holds a-2, whose instance i-2 answers 404. The command then prints no rows at all,
  // not even those of i-1.
  auto all = Zt({"service-aliases"});
  EXPECT_EQ(all.exit_code, 1);
  EXPECT_EQ(
      all.out,
      "Retrieving service aliases in resource group default and space dev...\n"
      "FAILED\nCould not get service instance of alias.\nservice instance i-2 was not found.\n\n");

  // The request checks below use a count, front() and back(), so requests of the first run must be
  // gone.
  platform_.ClearRequests();
  auto named = Zt({"service-aliases", "--instance-name", "db"});
  EXPECT_EQ(named.exit_code, 0) << named.out;
  EXPECT_EQ(named.out,
            "Retrieving service aliases of the service instance named db in resource group "
            "default and space dev...\n"
            "OK\n"
            "\n"
            "Name      State    Service Instance   Tags   \n"
            "MyAlias   active   db                 a,b   \n"
            "third     active   db                    \n");
  // Both rows belong to i-1, yet it is fetched once and not once per row.
  EXPECT_EQ(Requests("GET", "/v1/resource_instances/i-1").size(), 1u);
  // The last request asks for page=1, so the listing goes beyond its first reply; the row "third"
  // comes from the last alias served.
  EXPECT_EQ(Requests("GET", "/v1/resource_aliases").back().query, "page=1");
  EXPECT_EQ(Requests("GET", "/v1/resource_aliases").front().query, "account_id=account-1");

  auto none = Zt({"service-aliases", "--instance-id", "i-1"});
  EXPECT_EQ(none.exit_code, 0) << none.out;
  EXPECT_NE(none.out.find("OK\n"), std::string::npos);

  auto both = Zt({"service-aliases", "--instance-id", "i-1", "--instance-name", "db"});
  EXPECT_EQ(both.exit_code, 2);
  EXPECT_EQ(both.out.rfind("Specify either '--instance-id' or '--instance-name'.\n", 0), 0u)
      << both.out;
}

// Nothing to list says so, whether the whole space is asked for or one instance, found by its
// ID or by its name, whose aliases are all in other spaces.
TEST_F(ServiceAliasesTest, AnEmptyListingSaysThatNoAliasWasFound) {
  ServeInstances("/v1/resource_instances", {InstanceJson("i-1", "db", "")});
  // Takes the place of the fixture's aliases and leaves one, in space-2, so nothing remains for
  // the targeted space.
  ServeInstances("/v1/resource_aliases", {AliasJson("a-3", "myalias", "i-1", "space-2")});
  const std::pair<std::vector<std::string>, std::string> cases[] = {
      {{"service-aliases"}, "Retrieving service aliases in resource group default and space dev"},
      {{"service-aliases", "--instance-id", "i-1"},
       "Retrieving service aliases of the service instance i-1 in resource group default and "
       "space dev"},
      {{"service-aliases", "--instance-name", "db"},
       "Retrieving service aliases of the service instance named db in resource group default "
       "and space dev"},
  };
  for (const auto& [words, progress] : cases) {
    // The last word differs in each case, which is enough to tell them apart in a failure message.
    SCOPED_TRACE(words.back());
    auto result = Zt(words);
    EXPECT_EQ(result.exit_code, 0) << result.out << result.err;
    // An empty result is a success, but prints neither an OK line nor a table header.
    EXPECT_EQ(result.out, progress + "...\nNo service aliases was found.\n");
  }
}

}  // namespace
}  // namespace zt::commands::resource::testing
