#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "commands/resource/resource_platform.h"

namespace zt::commands::resource::testing {
namespace {

std::string AliasJson(const std::string& id, const std::string& name, const std::string& instance,
                      const std::string& space, const std::string& extra = "") {
  return R"({"id":")" + id + R"(","name":")" + name + R"(","resource_instance_id":")" + instance +
         R"(","scope_crn":"crn:v1:zantrel:public:cf:us-south:o/org-1::cf-space:)" + space +
         R"(",)" + extra + R"("state":"active"})";
}

class ServiceAliasesTest : public ResourceCommandTest {
 protected:
  ServiceAliasesTest() {
    // Target the space "dev" (space-1) as well.
    std::string path = runner_.config_dir() + "/.cf/config.json";
    std::ifstream in(path, std::ios::binary);
    std::string text(std::istreambuf_iterator<char>(in), {});
    text.pop_back();
    Write(path, text + R"(,"OrganizationFields":{"GUID":"org-1","Name":"acme"},)"
                       R"("SpaceFields":{"GUID":"space-1","Name":"dev"}})");
    ServeInstances(
        "/v1/resource_aliases",
        {AliasJson("a-1", "MyAlias", "i-1", "space-1",
                   R"("tags":["a","b"],"parameters":{"n":12345678901234567890,)"
                   R"("html":"<&>","list":[1,2]},)"),
         AliasJson("a-2", "other", "i-2", "space-1"), AliasJson("a-3", "myalias", "i-1", "space-2"),
         AliasJson("a-4", "third", "i-1", "space-1")},
        2);
    platform_.Route("GET", "/v1/resource_instances/i-1",
                    FakeResponse{200, InstanceJson("i-1", "db", "")});
    platform_.Route("GET", "/v1/resource_instances/i-2",
                    FakeResponse{404, R"({"message":"Instance not found"})"});
  }
};

TEST_F(ServiceAliasesTest, ListsTheAliasesOfTheSpaceOrOfOneInstance) {
  ServeInstances("/v1/resource_instances", {InstanceJson("i-1", "db", "")});
  auto all = Zt({"service-aliases"});
  EXPECT_EQ(all.exit_code, 1);
  EXPECT_EQ(
      all.out,
      "Retrieving service aliases in resource group default and space dev...\n"
      "FAILED\nCould not get service instance of alias.\nservice instance i-2 was not found.\n\n");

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
  EXPECT_EQ(Requests("GET", "/v1/resource_instances/i-1").size(), 1u);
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

TEST_F(ServiceAliasesTest, ShowsOneAliasOfTheSpaceByNameInAnyCase) {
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

  auto id = Zt({"service-alias", "MYALIAS", "--id"});
  EXPECT_EQ(id.exit_code, 0);
  EXPECT_EQ(id.out, "a-1\n");

  auto missing = Zt({"service-alias", "nothing"});
  EXPECT_EQ(missing.exit_code, 1);
  EXPECT_NE(missing.out.find("FAILED\nService alias nothing was not found.\n"), std::string::npos)
      << missing.out;
}

TEST_F(ServiceAliasesTest, DeletesOnlyAfterAYesAndTakesNoOrNoInputAsCancelled) {
  platform_.Route("DELETE", "/v1/resource_aliases/*", FakeResponse{204, ""});
  const std::string question = "\nDo you really want to remove service alias 'myalias'? [y/N]> ";
  const std::string cancelled = "The operation was cancelled by user.\n";
  const std::string removed = "OK\nService alias myalias was successfully removed.\n";
  struct Case {
    std::vector<std::string> flags;
    std::string input;
    std::string out;
    std::size_t deletes;
  } cases[] = {
      {{}, "yes\n", question + "yes\n" + removed, 1},
      {{}, "\n", question + "\n" + cancelled, 0},
      {{},
       "maybe\nn\n",
       question + "maybe\nPlease enter 'y', 'n', 'yes' or 'no'.\n" + question.substr(1) + "n\n" +
           cancelled,
       0},
      {{}, "", question + cancelled, 0},
      {{"-f"}, "", removed, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.input);
    platform_.ClearRequests();
    std::vector<std::string> words{"service-alias-delete", "myalias"};
    words.insert(words.end(), c.flags.begin(), c.flags.end());
    auto result = Zt(words, c.input);
    EXPECT_EQ(result.exit_code, 0);
    EXPECT_EQ(result.out, c.out);
    auto deletes = Requests("DELETE", "/v1/resource_aliases/a-1");
    EXPECT_EQ(deletes.size(), c.deletes);
    if (!deletes.empty()) {
      EXPECT_EQ(deletes[0].query, "");
    }
  }
}

}  // namespace
}  // namespace zt::commands::resource::testing
