// "target": the interactive organisation and space choices in each of their count branches.
#include <gtest/gtest.h>

#include "commands/root/login_target_fixture.h"

namespace zt::commands::root::testing {
namespace {

// The login without an account matters: organisations are then not checked for access, so the
// routed ones can be targeted as they are.
TEST_F(TargetChoiceTest, OrganisationChoiceByCount) {
  platform_.Route("GET", "/v2/organizations/*", FakeResponse{200, R"({"resources":[]})"});
  struct Case {
    const char* name;
    int count;
    const char* answer;
    const char* shown;
    const char* org;
  };
  // Empty input is enough for counts 0 and 1, where nothing is asked. With 3 the menu takes a
  // number or an empty line; with 60 no list is printed and the typed name org55 gives o55.
  const Case cases[] = {
      {"none", 0, "", "No organizations were found.", ""},
      {"one", 1, "", "Targeted org org1", "o1"},
      {"three", 3, "2\n", "Select an organization (or press enter to skip):\n1. org1\n", "o2"},
      {"three, skipped", 3, "\n", "Select an organization (or press enter to skip):", ""},
      {"sixty", 60, "org55\n",
       "There are too many organizations to display, please type in the name.", "o55"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    LogInWithoutAccount();
    // Routed after the login, so the count applies to the listing that target makes.
    RouteOrgs(Orgs(c.count));
    platform_.ClearRequests();
    ZtResult result = Zt({"target", "--cf"}, c.answer);
    ASSERT_EQ(result.exit_code, 0) << result.out << result.err;
    EXPECT_NE(result.out.find(c.shown), std::string::npos) << result.out;
    EXPECT_EQ(Stored()->OrganizationFields().GUID, c.org);
    if (c.count == 60) {
      // The listing stopped at 50: no second page was asked for the choice.
      std::size_t pages = 0;
      for (const auto& request : platform_.RequestsTo("GET", "/v2/organizations")) {
        pages += request.Query("page") == "2" ? 1 : 0;
      }
      EXPECT_EQ(pages, 0u);
    }
  }
}

// Naming the organisation with -o leaves the space as the single open choice, so the one answer
// given goes to the space prompt.
TEST_F(TargetChoiceTest, SpaceChoiceByCount) {
  struct Case {
    const char* name;
    int count;
    const char* answer;
    const char* shown;
    const char* space;
  };
  // The shown text for three includes the first menu line, which fixes that numbering starts at 1;
  // the answer 3 therefore means s3.
  const Case cases[] = {
      {"none", 0, "", "No spaces were found.", ""},
      {"one", 1, "", "Targeted space space1", "s1"},
      {"three", 3, "3\n", "Select a space (or press enter to skip):\n1. space1\n", "s3"},
      {"sixty", 60, "space7\n", "There are too many spaces to display, please type in the name.",
       "s7"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    LogInWithKey();
    RouteSpaces("org-1", SpacesOf(c.count));
    ZtResult result = Zt({"target", "-o", "dev", "--cf"}, c.answer);
    ASSERT_EQ(result.exit_code, 0) << result.out << result.err;
    EXPECT_NE(result.out.find(c.shown), std::string::npos) << result.out;
    // Targeting no space is not a failure: the organisation is still stored.
    EXPECT_EQ(Stored()->OrganizationFields().GUID, "org-1");
    EXPECT_EQ(Stored()->SpaceFields().GUID, c.space);
  }
}

}  // namespace
}  // namespace zt::commands::root::testing
