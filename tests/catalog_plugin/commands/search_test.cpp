// catalog search through the built zt against the fake catalog service over HTTPS, with a
// session logged in to the "zantrel" cloud: the query on the wire, the table and its
// columns, the service's JSON, "results.csv", and the usage errors and prerequisites.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "catalog_plugin/support/catalog_service_fixture.h"
#include "commands/support/logged_in_fixture.h"
#include "support/temp_dir.h"

namespace zt::catalog_plugin::commands {
namespace {

namespace fs = std::filesystem;
using catalog_plugin::testing::Page;
using zt::testing::FakeResponse;
using zt::testing::RecordedRequest;

// A storage service with two plans and a compute service without children.
const std::string kStorage =
    R"({"id":"svc-1","name":"brindle-depot","kind":"service","children":[)"
    R"({"id":"plan-1","name":"lite","kind":"plan","group":true,"tags":["a","b"],)"
    R"("provider":{"name":"Zantrel"}},)"
    R"({"id":"plan-2","name":" spaced, \"quoted\"","kind":"plan","tags":[]}]})";
// Having no children, this service is itself a leaf and becomes a row. The comma in its provider
// name forces quoting in the CSV, and the percent sign would come out changed if a name were used
// as a format string.
const std::string kCompute =
    R"({"id":"svc-2","name":"100% cpu","kind":"iaas","provider":{"name":"Zantrel, Inc."}})";

class SearchTest : public zt::commands::testing::LoggedInCommandTest {
 protected:
  // Each test starts logged in, with the catalog endpoint pointed at the fake platform and two
  // linked pages; a test that needs other replies sets the route again before it runs zt.
  SearchTest() : LoggedInCommandTest("catalog") {
    WriteSession();
    runner_.SetEnv("RESOURCE_CATALOG_ENDPOINT", platform_.https_url("catalog"));
    ServePages({Page({kStorage}, "/api/v1?page=2"), Page({kCompute})});
  }

  // The search listing in pages, each after the one before by "page=<n>".
  void ServePages(std::vector<std::string> pages) {
    // The handler runs after this method has returned, so it keeps its own copy of the pages.
    platform_.Route("GET", "/api/v1", [pages](const RecordedRequest& request) {
      std::string page = request.Query("page");
      // A request without a page number is the first, index 0; "page=2" gives index 1. Numbers
      // past the end get a 404, as would page 0, because the unsigned subtraction wraps to a huge
      // index.
      std::size_t at = page.empty() ? 0 : std::stoul(page) - 1;
      return at < pages.size() ? FakeResponse{200, pages[at]} : FakeResponse{404, "no page"};
    });
  }

  std::vector<std::string> SearchQueries() {
    std::vector<std::string> queries;
    for (const auto& request : Requests("GET", "/api/v1")) queries.push_back(request.query);
    return queries;
  }
};

// svc-1 has no row because it has children, and its two plans stand in its place. A column is as
// wide as its widest cell plus three spaces: the second plan's name has 17 characters with its
// leading space, so Name is 20 wide.
TEST_F(SearchTest, ListsTheLeavesOfEveryPageAsATable) {
  auto result = Zt({"search"});
  EXPECT_EQ(result.exit_code, 0) << result.out;
  EXPECT_EQ(result.out,
            "Getting catalog entries...\n"
            "OK\n"
            "Id       Name                Kind   \n"
            "plan-1   lite                plan   \n"
            "plan-2    spaced, \"quoted\"   plan   \n"
            "svc-2    100% cpu            iaas   \n");
  // The command builds the first query, with an empty q when no words are given; the second is
  // just what the service's next link says.
  EXPECT_EQ(SearchQueries(), (std::vector<std::string>{"include=%2A&q=", "page=2"}));
  auto requests = Requests("GET", "/api/v1");
  EXPECT_EQ(requests[0].host, Host("catalog"));
  EXPECT_EQ(requests[0].Header("Authorization").substr(0, 7), "bearer ");
}

// Filter flags become name:value terms in q after the free words, in a fixed order and not as
// typed: -r, -p, -t, -k come out as geo, kind, price, tag. Sorting and scope flags become
// parameters of their own, ordered by name. The colon is sent as %3A, so the tag x:y ends as
// tag%3Ax%3Ay.
TEST_F(SearchTest, SendsTheQueryTextWithItsFilterTerms) {
  struct Case {
    std::vector<std::string> words;
    std::string query;
  } cases[] = {
      {{"foo", "bar", "--kind", "iaas"}, "include=%2A&q=foo+bar+kind%3Aiaas"},
      {{"-r", "eu-gb", "-p", "free", "-t", "x:y", "-k", "dashboard"},
       "include=%2A&q=geo%3Aeu-gb+kind%3Adashboard+price%3Afree+tag%3Ax%3Ay"},
      {{"db", "--sort-by", "name", "--reverse", "--global"},
       "account=global&descending=true&include=%2A&q=db&sort-by=name"},
  };
  for (const auto& c : cases) {
    // Each search asks for two pages, so without clearing, index 0 below would still be the first
    // case's query.
    platform_.ClearRequests();
    std::vector<std::string> words{"search"};
    words.insert(words.end(), c.words.begin(), c.words.end());
    auto result = Zt(words);
    EXPECT_EQ(result.exit_code, 0) << result.out;
    ASSERT_FALSE(SearchQueries().empty()) << result.out;
    EXPECT_EQ(SearchQueries()[0], c.query);
  }
}

TEST_F(SearchTest, AddsTheChosenColumnsInTheirOwnOrder) {
  // An entry without "group" shows false, and missing and empty tags both leave a blank cell. The
  // last cell of a row is followed by three spaces but not padded to its column's width, so an
  // empty one leaves six spaces after "false".
  const std::string table =
      "Getting catalog entries...\n"
      "OK\n"
      "Id       Name                Kind   Group   Tags   \n"
      "plan-1   lite                plan   true    a,b   \n"
      "plan-2    spaced, \"quoted\"   plan   false      \n"
      "svc-2    100% cpu            iaas   false      \n";
  for (const char* columns : {"group,tags", "tags,group"}) {
    auto result = Zt({"search", "--col", columns});
    EXPECT_EQ(result.exit_code, 0) << columns;
    EXPECT_EQ(result.out, table) << columns;
  }
  auto provider = Zt({"search", "--col", "provider"});
  EXPECT_NE(provider.out.find("svc-2    100% cpu            iaas   Zantrel, Inc.   \n"),
            std::string::npos)
      << provider.out;
}

TEST_F(SearchTest, PrintsTheServicesJSONWithSortedKeys) {
  // Entries of both pages go into one array as the service sent them: no default fields are added,
  // and e-2 keeps its child nested where the table would list the leaf. Only the key order
  // changes, and 1.0 is written as 1. No progress lines come first, so the output parses as JSON.
  ServePages({Page({R"({"name":"50% off","id":"e-1","tags":["t"],"n":1.0})"}, "/api/v1?page=2"),
              Page({R"({"id":"e-2","children":[{"id":"c"}]})"})});
  auto result = Zt({"search", "--json"});
  EXPECT_EQ(result.exit_code, 0);
  EXPECT_EQ(result.out,
            "[\n"
            "    {\n"
            "        \"id\": \"e-1\",\n"
            "        \"n\": 1,\n"
            "        \"name\": \"50% off\",\n"
            "        \"tags\": [\n"
            "            \"t\"\n"
            "        ]\n"
            "    },\n"
            "    {\n"
            "        \"children\": [\n"
            "            {\n"
            "                \"id\": \"c\"\n"
            "            }\n"
            "        ],\n"
            "        \"id\": \"e-2\"\n"
            "    }\n"
            "]\n");
}

TEST_F(SearchTest, SaysSoWhenNothingIsFound) {
  ServePages({Page({})});
  EXPECT_EQ(Zt({"search", "--json"}).out, "[]\n");
  auto csv_dir = std::make_unique<zt::testing::TempDir>();
  // The CSV file goes to the working directory, which zt inherits from this process, so the run
  // happens in an empty one. The old directory is restored before the temporary one goes away.
  fs::path before = fs::current_path();
  fs::current_path(csv_dir->path());
  auto result = Zt({"search", "--csv"});
  fs::current_path(before);
  EXPECT_EQ(result.out, "Getting catalog entries...\nOK\nNo entries found\n");
  EXPECT_FALSE(fs::exists(csv_dir->Path("results.csv")));
}

class SearchCSVTest : public SearchTest {
 protected:
  // Members are initialized before this body runs, so before_ already holds the starting directory
  // when it changes.
  SearchCSVTest() { fs::current_path(dir_.path()); }
  // This body runs before dir_ is destroyed, so the process has left the temporary directory by
  // then.
  ~SearchCSVTest() override { fs::current_path(before_); }

  std::string ReadResults() {
    // Binary mode keeps line ends as written. A file that cannot be opened yields an empty string,
    // which fails the comparison.
    std::ifstream in(dir_.Path("results.csv"), std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
  }

  fs::path before_ = fs::current_path();
  zt::testing::TempDir dir_;
};

TEST_F(SearchCSVTest, WritesResultsCSVInTheWorkingDirectory) {
  dir_.Write("results.csv", "an older file that is longer than the new one will be ...\n");
  auto result = Zt({"search", "--csv", "--col", "tags,provider,group"});
  EXPECT_EQ(result.exit_code, 0) << result.out;
  EXPECT_EQ(result.out, "Getting catalog entries...\nOK\nSuccessfully created 'results.csv'\n");
  // The columns keep their fixed order although --col names them in reverse. Cells with a comma
  // are quoted and the quotes inside them doubled, while "100% cpu" stays bare. plan-2 has neither
  // provider nor tags, so its line ends in two commas.
  EXPECT_EQ(ReadResults(),
            "Id,Name,Kind,Group,Provider,Tags\n"
            "plan-1,lite,plan,true,Zantrel,\"a,b\"\n"
            "plan-2,\" spaced, \"\"quoted\"\"\",plan,false,,\n"
            "svc-2,100% cpu,iaas,false,\"Zantrel, Inc.\",\n");
}

TEST_F(SearchCSVTest, ReportsAFileThatCannotBeMadeOrWritten) {
  // A directory under the file's name makes opening it for writing fail, whatever rights the user
  // has. The symlink below can be opened, so there the failure comes at the write and has its own
  // message.
  fs::create_directory(dir_.Path("results.csv"));
  auto made = Zt({"search", "--csv"});
  EXPECT_EQ(made.exit_code, 1);
  EXPECT_EQ(made.out,
            "Getting catalog entries...\nOK\nFAILED\nError Creating CSV File. Try again\n\n");
  fs::remove(dir_.Path("results.csv"));
  // Every write to the full device fails.
  fs::create_symlink("/dev/full", dir_.Path("results.csv"));
  auto written = Zt({"search", "--csv"});
  EXPECT_EQ(written.exit_code, 1);
  EXPECT_EQ(written.out,
            "Getting catalog entries...\nOK\nFAILED\nError Writing to File. Try again\n\n");
}

// Values are compared exactly: upper case is refused, an empty value is a wrong value and not an
// absent flag, and --col is split at commas without trimming, so "group, tags" fails on " tags".
// The checks come before the progress line, and their message stays plain text under --json.
TEST_F(SearchTest, RefusesBadFlagValuesBeforeAnyRequest) {
  struct Case {
    std::vector<std::string> words;
    std::string message;
  } cases[] = {
      {{"--region", "EU-GB"}, "Unsupported region EU-GB. The valid inputs are: us-south eu-gb "},
      {{"--kind", ""},
       "Unsupported kind . The valid inputs are: service iaas runtime template dashboard "
       "geography platform_service "},
      {{"--price", "100%d"},
       "Unsupported price 100%d. The valid inputs are: free paygo subscription "},
      {{"--json", "--region", "mars"},
       "Unsupported region mars. The valid inputs are: us-south eu-gb "},
      {{"--json", "--csv"}, "Incorrect usage. Cannot specify both --json and --csv."},
      {{"--col", "group,,tags"}, "Unsupported column . The valid inputs are: group provider tags "},
      {{"--col", "group, tags"},
       "Unsupported column  tags. The valid inputs are: group provider tags "},
  };
  for (const auto& c : cases) {
    std::vector<std::string> words{"search"};
    words.insert(words.end(), c.words.begin(), c.words.end());
    auto result = Zt(words);
    EXPECT_EQ(result.exit_code, 1) << c.message;
    EXPECT_EQ(result.out, "FAILED\n" + c.message + "\n\n");
  }
  EXPECT_TRUE(SearchQueries().empty());
}

// Exit code 2 marks a command line that does not parse; the refused flag values above end with 1.
TEST_F(SearchTest, AnUndeclaredFlagShowsTheUsageAndRunsNothing) {
  auto result = Zt({"search", "--bogus"});
  EXPECT_EQ(result.exit_code, 2);
  EXPECT_TRUE(
      result.out.starts_with("Incorrect Usage.\n\nNAME:\nsearch - Search catalog entries\n"))
      << result.out;
  EXPECT_NE(result.out.find("USAGE:\n   zt catalog search <QUERY> [-r, --region REGION]"),
            std::string::npos);
  EXPECT_TRUE(SearchQueries().empty());
}

TEST_F(SearchTest, HelpShowsTheUsageUnderTheCLIName) {
  auto shell = Zt({"search", "--help"});
  EXPECT_EQ(shell.exit_code, 0);
  EXPECT_NE(shell.out.find("USAGE:\n   zt catalog search <QUERY> [-r, --region REGION]"),
            std::string::npos)
      << shell.out;
  // The usage line takes its program name from this variable; the run above, started through the
  // shell, shows "zt".
  runner_.SetEnv("ZANTREL_CLI", "zantrel-cli");
  auto plugin = runner_.Run({"run-builtin", "resource-catalog", "search", "--help"});
  EXPECT_EQ(plugin.exit_code, 0);
  EXPECT_TRUE(
      plugin.out.starts_with("NAME:\nsearch - Search catalog entries\n\nUSAGE:\n"
                             "   zantrel-cli catalog search <QUERY>"))
      << plugin.out;
  EXPECT_NE(plugin.out.find("\nOPTIONS:\n   -r value, --region value  Specify the geographic"),
            std::string::npos)
      << plugin.out;
}

TEST_F(SearchTest, ChecksTheEndpointAndTheTargetedCloudFirst) {
  // The argument is a fragment of the session's JSON object, which is why it ends in a comma.
  WriteSession(R"("RegionID":"elsewhere:rk:x",)");
  auto cloud = Zt({"search"});
  EXPECT_EQ(cloud.exit_code, 1);
  EXPECT_EQ(cloud.out, "FAILED\nThe operation is not supported in your targeted environment.\n\n");
  // Run as the shell runs it, under the CLI name the shell hands on.
  runner_.SetEnv("ZANTREL_CLI", "zantrel-cli");
  // An empty object sets no API endpoint, so the run ends at that check and does not reach the one
  // for the cloud.
  Write(runner_.config_dir() + "/.cf/config.json", "{}");
  auto endpoint = runner_.Run({"run-builtin", "resource-catalog", "search"});
  EXPECT_EQ(endpoint.exit_code, 1);
  EXPECT_EQ(endpoint.out,
            "FAILED\nNo API endpoint set. Use 'zantrel-cli api' to set an endpoint.\n\n");
  EXPECT_TRUE(SearchQueries().empty());
}

TEST_F(SearchTest, AReplyItCannotReadFailsWithoutATable) {
  // The replies cover text that is no JSON, a list where "images" must be an object, and an empty
  // body. An error body is reduced to its message when its code is a number; with the code as a
  // string, the whole body is shown after the status.
  struct Case {
    FakeResponse reply;
    std::string message;
  } cases[] = {
      {{200, "<html>"}, "invalid character"},
      {{200, R"({"resources":[{"id":"a","images":[{}]}]})"}, "images"},
      {{200, "", ""}, "empty response body"},
      {{500, R"({"code":"404","message":"x"})"}, R"([500] {"code":"404","message":"x"})"},
      {{404, R"({"code":404,"message":"no 100% match"})"}, "[404] no 100% match"},
  };
  for (const auto& c : cases) {
    platform_.Route("GET", "/api/v1", c.reply);
    auto result = Zt({"search"});
    EXPECT_EQ(result.exit_code, 1) << c.message;
    EXPECT_TRUE(result.out.starts_with("Getting catalog entries...\nFAILED\n")) << result.out;
    EXPECT_NE(result.out.find(c.message), std::string::npos) << result.out;
  }
}

// The rows of the pages before are made already, and none is shown.
TEST_F(SearchTest, ALaterPageThatFailsShowsNoRow) {
  ServePages({Page({kStorage}, "/api/v1?page=2"), "<html>"});
  auto result = Zt({"search"});
  EXPECT_EQ(result.exit_code, 1);
  EXPECT_TRUE(result.out.starts_with("Getting catalog entries...\nFAILED\n")) << result.out;
  EXPECT_NE(result.out.find("invalid character"), std::string::npos) << result.out;
  EXPECT_EQ(result.out.find("plan-1"), std::string::npos) << result.out;
  // Two requests show that the first page was read and the failure came from the second.
  EXPECT_EQ(SearchQueries().size(), 2u);
}

// A service that links a new page from every page, each of 8 MiB that the entries do not
// keep: the search makes its rows of each page and holds none, so the pages that passed,
// more than its bound of 1 GiB, do not end it; the service's own end does.
TEST_F(SearchTest, ASearchIsNotEndedByThePagesThatPassed) {
  // 8 << 20 is 8 MiB, so the 150 pages served make 1200 MiB, above the 1024 MiB bound.
  const std::string pad(8 << 20, 'x');
  platform_.Route("GET", "/api/v1", [pad](const RecordedRequest& request) {
    std::string number = request.Query("page");
    std::size_t page = number.empty() ? 1 : std::stoul(number);
    if (page > 150) return FakeResponse{410, R"({"message":"no more pages"})"};
    // substr(1) drops the opening brace of the page, so the pad and the page's own members form
    // one object. This needs Page to return text that starts with the brace.
    return FakeResponse{200,
                        R"({"pad":")" + pad + "\"," +
                            Page({kCompute}, "/api/v1?page=" + std::to_string(page + 1)).substr(1)};
  });
  auto result = Zt({"search"});
  EXPECT_EQ(result.exit_code, 1);
  EXPECT_TRUE(result.out.starts_with("Getting catalog entries...\nFAILED\n")) << result.out;
  EXPECT_NE(result.out.find("no more pages"), std::string::npos) << result.out;
  // The end must come from the service's 410 and not from the search's own paging bound. The 151
  // requests are the 150 good pages and the refused one.
  EXPECT_EQ(result.out.find("Paging stopped"), std::string::npos) << result.out;
  EXPECT_EQ(SearchQueries().size(), 151u);
}

}  // namespace
}  // namespace zt::catalog_plugin::commands
