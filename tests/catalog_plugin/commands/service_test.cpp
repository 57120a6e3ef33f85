// catalog service through the built zt against the fake catalog service: one service by ID
// or by name with its description in the configured language and the tree of its children.
#include <gtest/gtest.h>

#include "catalog_plugin/support/catalog_command_fixture.h"
#include "toolkit/text.h"

namespace zt::catalog_plugin::commands {
namespace service_test {

using catalog_plugin::testing::Page;
using zt::testing::FakeResponse;

// The entry as the search lists it, without description or children; the command gets those by
// asking for the tree by ID.
const std::string kQueue = R"({"id":"svc-q","name":"queue","kind":"service","tags":["mq","x"],)"
                           R"("provider":{"name":"Zantrel"}})";
const std::string kNotFound = R"({"code":404,"message":"entry not found"})";

// A service with a plan whose deployment names its target at the end of a CRN.
const std::string kQueueTree =
    R"({"id":"svc-q","name":"queue","kind":"service","active":true,"tags":["mq","x"],)"
    R"("provider":{"name":"Zantrel"},"metadata":{"service":{"bindable":true}},)"
    R"("overview_ui":{"en":{"description":"A queue"},"zh":{"description":"队列"}},)"
    R"("children":[{"id":"plan-1","name":"lite","kind":"plan","children":[)"
    R"({"id":"dep-1","name":"lite-gb","kind":"deployment",)"
    R"("metadata":{"deployment":{"location":"eu-gb","target_crn":"crn:v1:zt:eu-gb"}}}]}]})";

class ServiceTest : public catalog_plugin::testing::CatalogCommandTest {
 protected:
  // plan-1 can be fetched by ID but is no service, which the refusal test needs.
  ServiceTest() {
    ServeEntry("svc-q", kQueueTree);
    ServeEntry("plan-1", R"({"id":"plan-1","name":"lite","kind":"plan"})");
  }

  // The part of the output that stays the same for svc-q; the description and the children block
  // vary by test. It opens with a blank heading line, and both RC rows are false because the
  // entry's metadata does not mention them.
  static std::string Table(const std::string& description, const std::string& children) {
    return "                      \n"
           "ID                 svc-q   \n"
           "Name               queue   \n"
           "Kind               service   \n"
           "Provider           Zantrel   \n"
           "Tags               mq, x   \n"
           "Active             true   \n"
           "Description        " +
           description +
           "   \n"
           "Bindable           true   \n"
           "RC Compatible      false   \n"
           "RC Provisionable   false   \n" +
           children;
  }
};

// A child's child is drawn under its parent with "|__". The target column shows the last part of
// the CRN, so "crn:v1:zt:eu-gb" becomes eu-gb. One request with depth=* brings the whole tree, so
// no child is fetched by itself.
TEST_F(ServiceTest, ShowsAServiceByIDWithTheTreeOfItsChildren) {
  auto result = Zt({"service", "svc-q"});
  EXPECT_EQ(result.exit_code, 0) << result.out;
  EXPECT_EQ(
      result.out,
      "Getting catalog entry...\nOK\n" +
          Table("A queue",
                "Children           Name         Kind         ID       Location   Target      \n"
                "                   lite         plan         plan-1                    \n"
                "                   |__lite-gb   deployment   dep-1    eu-gb      eu-gb      \n"));
  EXPECT_EQ(CatalogRequests(),
            (std::vector<std::string>{"GET /api/v1/svc-q?depth=%2A&include=%2A"}));
}

// An ID that exists but has the wrong kind ends the command; the search by name is for IDs that
// are not found. The empty argument is refused before the progress line.
TEST_F(ServiceTest, RefusesAnIDThatIsNoServiceWithoutSearchingByName) {
  auto result = Zt({"service", "plan-1"});
  EXPECT_EQ(result.exit_code, 1);
  EXPECT_EQ(result.out,
            "Getting catalog entry...\nFAILED\nThe specified entry is not a service catalog "
            "entry.\n\n");
  EXPECT_TRUE(Requests("GET", "/api/v1").empty());
  auto none = Zt({"service", ""});
  EXPECT_EQ(none.out, "FAILED\nIncorrect usage. Must specify either entry ID or name.\n\n");
}

TEST_F(ServiceTest, FallsBackToTheNameAndShowsEveryServiceOfThatName) {
  // The 404 for the ID is what starts the search by name.
  ServeEntry("queue", kNotFound, 404);
  ServeEntry("svc-q2", R"({"id":"svc-q2","name":"queue","kind":"iaas"})");
  // Of the four hits, plan-9 is dropped for its kind and svc-3 because its name, queue2, merely
  // starts with the text. The two left, of kinds service and iaas, are each fetched again by ID
  // with their trees.
  platform_.Route("GET", "/api/v1",
                  FakeResponse{200, Page({kQueue, R"({"id":"plan-9","name":"queue","kind":"plan"})",
                                          R"({"id":"svc-q2","name":"queue","kind":"iaas"})",
                                          R"({"id":"svc-3","name":"queue2","kind":"service"})"})});
  auto result = Zt({"service", "queue"});
  EXPECT_EQ(result.exit_code, 0) << result.out;
  EXPECT_EQ(
      CatalogRequests(),
      (std::vector<std::string>{
          "GET /api/v1/queue?depth=%2A&include=%2A", "GET /api/v1?include=%2A&q=queue",
          "GET /api/v1/svc-q?depth=%2A&include=%2A", "GET /api/v1/svc-q2?depth=%2A&include=%2A"}));
  EXPECT_NE(result.out.find("ID                 svc-q   \n"), std::string::npos) << result.out;
  EXPECT_TRUE(
      result.out.ends_with("ID                 svc-q2   \n"
                           "Name               queue   \n"
                           "Kind               iaas   \n"
                           "Provider              \n"
                           "Tags                  \n"
                           "Active             false   \n"
                           "Description           \n"
                           "Bindable           false   \n"
                           "RC Compatible      false   \n"
                           "RC Provisionable   false   \n"
                           "Children           No children found   \n"))
      << result.out;

  // The ID is escaped in the request path, so "50%" is served under "50%25", while the message
  // shows it as typed.
  ServeEntry("50%25", kNotFound, 404);
  platform_.Route("GET", "/api/v1", FakeResponse{200, Page({})});
  auto missing = Zt({"service", "50%"});
  EXPECT_EQ(missing.exit_code, 1);
  EXPECT_EQ(missing.out, "Getting catalog entry...\nFAILED\nEntry '50%' was not found.\n\n");
}

TEST_F(ServiceTest, DescribesTheServiceInTheConfiguredLanguage) {
  // zh_Hans finds the entry's "zh" texts. French has none, and the description stays empty instead
  // of falling back to English. Without a locale the English text is shown.
  struct Case {
    std::string locale;
    std::string description;
  } cases[] = {{"zh_Hans", "队列"}, {"fr_FR", ""}, {"", "A queue"}};
  for (const auto& c : cases) {
    WriteSession(c.locale.empty() ? "" : R"("Locale":")" + c.locale + R"(",)");
    auto result = Zt({"service", "svc-q"});
    EXPECT_EQ(result.exit_code, 0) << c.locale << result.out;
    // The labels follow the locale too; the description is the tenth line.
    auto lines = toolkit::Split(result.out, "\n");
    // Index 9 follows from the two progress lines, the blank heading line, then ID, Name, Kind,
    // Provider, Tags and Active. The assertion keeps the access below in range.
    ASSERT_GT(lines.size(), 9u) << result.out;
    EXPECT_TRUE(lines[9].ends_with(" " + c.description + "   ")) << c.locale << result.out;
    // The English text must be absent in the other languages, not just missing from this line.
    EXPECT_EQ(result.out.find("A queue") != std::string::npos, c.description == "A queue");
  }
}

}  // namespace service_test
}  // namespace zt::catalog_plugin::commands
