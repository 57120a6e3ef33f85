// "zt sk hardware create" through the built zt: the order built from flags and from a
// template, the export bytes, --test, the question and the receipt.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "infra_plugin/commands/hardware/create_fixture.h"
#include "support/infra_calls.h"

namespace zt::testing {
namespace {

// Runs the create command against canned replies and compares the order bodies it posts, its
// output and its exit codes. Flags and template files are two ways into the same order, so several
// tests send both and expect identical bodies. Replies registered in a test take the place of
// those from the fixture's constructor, and recorded requests add up within a test until they are
// cleared, which is why the counts of placed orders depend on the sequence of runs.
constexpr const char* kVerify = "/rest/v3.1/Skarneth_Product_Order/verifyOrder.json";

// Binary mode keeps the bytes as they are on disk, which the export tests need for their exact
// comparisons. A file that can't be opened reads as an empty string, so a missing export shows up
// as a failed comparison.
std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The order body of the required flags: three free defaults, then the operating system,
// bandwidth and port speed, hourly.
constexpr const char* kHourlyOrder =
    R"({"parameters":[{"complexType":"Skarneth_Container_Product_Order",)"
    R"("hardware":[{"domain":"example.com","hostname":"web1"}],"location":"REGION_DAL10",)"
    R"("packageId":200,"presetId":64,"prices":[{"id":1000},{"id":1001},{"id":1002},{"id":1011},)"
    R"({"id":1020},{"id":1031}],"provisionScripts":[""],"sshKeys":[{}],"useHourlyPricing":true},false]})";

TEST_F(HardwareCreateTest, OrdersFromTheFlagsAndPrintsTheReceipt) {
  auto result = zt_.Run(With({"-f"}));
  ASSERT_EQ(result.exit_code, 0) << result.err;
  ASSERT_EQ(Placed().size(), 1u);
  // The body is compared as text, not as parsed JSON, so the order of members and prices counts
  // too, as do the empty forms [""] for the script and [{}] for the keys.
  EXPECT_EQ(Placed()[0].body, kHourlyOrder);
  // No priced order details: no table.
  EXPECT_EQ(result.out,
            "OK\nOrder 9001 was placed.\n\nRun 'zt"
            " sk hardware list --order 9001' to find this hardware srver after it is ready.\n");
}

// An item is listed only if it has both a fee and a description. The entry with 5.5 but no item is
// also left out of the total: 20 + 50.125 = 70.125, where counting it would give 75.625. Both
// 50.125 and 70.125 are exact in binary, so two decimals round the tie to the even digit, giving
// 50.12 and 70.12.
TEST_F(HardwareCreateTest, TheReceiptTableHoldsOnlyPricedItems) {
  api_.Rest("POST", "Skarneth_Product_Order/placeOrder.json",
            {200, R"({"orderDetails":{"prices":[{"recurringFee":20,"item":{"description":"1 Gbps"}},
                     {"recurringFee":5.5},{"item":{"description":"free"}},
                     {"recurringFee":50.125,"item":{"description":"64 IPs"}}]}})"});
  auto result = zt_.Run(With({"-f"}));
  ASSERT_EQ(result.exit_code, 0) << result.err;
  // A receipt without its order id prints "-" in its place.
  EXPECT_EQ(result.out,
            "OK\nOrder - was placed.\n\n"
            "item                 cost   \n"
            "1 Gbps               20.00   \n"
            "64 IPs               50.12   \n"
            "Total monthly cost   70.12   \n"
            "Run 'zt"
            " sk hardware list --order -' to find this hardware srver after it is ready.\n");
}

TEST_F(HardwareCreateTest, ListsOptionalParametersInTheOrderGiven) {
  auto result =
      zt_.Run(With({"-f", "-k", "101", "-k", "202", "-e", "64_PORTABLE_PUBLIC_IP_ADDRESSES", "-e",
                    "1_IPV6_ADDRESS", "-i", "https://example.com/setup.sh"}));
  ASSERT_EQ(result.exit_code, 0) << result.err;
  ASSERT_EQ(Placed().size(), 1u);
  // The parameters array holds the order first and the flag false second, so index 0 is the order
  // itself.
  auto order = nlohmann::json::parse(Placed()[0].body)["parameters"][0];
  // The six prices of the plain order come first and keep their places; the two extras follow in
  // the order of their -e flags, as 1040 and 1041.
  EXPECT_EQ(order["prices"].dump(),
            R"([{"id":1000},{"id":1001},{"id":1002},{"id":1011},{"id":1020},{"id":1031},)"
            R"({"id":1040},{"id":1041}])");
  // Both keys share one sshKeyIds list inside a single object, and the ids are numbers although
  // the flags are text.
  EXPECT_EQ(order["sshKeys"].dump(), R"([{"sshKeyIds":[101,202]}])");
  EXPECT_EQ(order["provisionScripts"].dump(), R"(["https://example.com/setup.sh"])");
}

// Each of the first six cases adds the flag that the case before it lacked, so the error moves on
// by one flag each time and fixes the order of the checks. The billing case needs all the required
// flags, since a missing one would be reported first. In the last case -m is given with only -s,
// and the error is about the template file, not the missing hostname.
TEST_F(HardwareCreateTest, ChecksTheRequiredFlagsInOrderBeforeAnyRequest) {
  struct Case {
    std::vector<std::string> args;
    std::string error;
  } cases[] = {
      {{}, "Incorrect Usage: -s|--size is required."},
      {{"-s", "S"}, "Incorrect Usage: -H|--hostname is required."},
      {{"-s", "S", "-H", "h"}, "Incorrect Usage: -D|--domain is required."},
      {{"-s", "S", "-H", "h", "-D", "d"}, "Incorrect Usage: -o|--os is required."},
      {{"-s", "S", "-H", "h", "-D", "d", "-o", "o"},
       "Incorrect Usage: -d|--datacenter is required."},
      {{"-s", "S", "-H", "h", "-D", "d", "-o", "o", "-d", "dal10"},
       "Incorrect Usage: -p|--port-speed is required."},
      {{"-s", "S", "-H", "h", "-D", "d", "-o", "o", "-d", "dal10", "-p", "10", "-b", "Monthly"},
       "Incorrect Usage: -b|--billing has to be either hourly or monthly."},
      {{"-m", "/nowhere/t.json", "-s", "S"},
       "Incorrect Usage: Template file: /nowhere/t.json does not exist."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.error);
    std::vector<std::string> args = {"sk", "hardware", "create"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    auto result = zt_.Run(args);
    EXPECT_EQ(result.exit_code, 1);
    EXPECT_NE(result.err.find(c.error), std::string::npos) << result.err;
  }
  // One check after the loop is enough for every case, because nothing clears the recorded calls
  // in between.
  EXPECT_TRUE(api_.Calls().empty());
}

// The script URL carries ?, &, < and >, characters that some JSON writers escape. The exported
// bytes must match the stored file, and reading them back must give the same URL in the order as
// passing it by flag.
TEST_F(HardwareCreateTest, ExportsTheFlagsAndATemplateOrdersTheSame) {
  std::string path = Dir() + "/web1.json";
  auto exported = zt_.Run(With({"-x", path, "-i", "https://example.com/a?b=1&c=<d>"}));
  ASSERT_EQ(exported.exit_code, 0) << exported.err;
  EXPECT_EQ(exported.out, "OK\nHardware server template is exported to: " + path + ".\n");
  EXPECT_EQ(ReadFile(path), Fixture("export.json"));
  EXPECT_EQ(std::filesystem::status(path).permissions(), std::filesystem::perms(0644));
  // Exporting stands in place of ordering. The check has to come before the two runs below, which
  // do place orders.
  EXPECT_TRUE(Placed().empty());

  auto direct = zt_.Run(With({"-f", "-i", "https://example.com/a?b=1&c=<d>"}));
  auto from_template = zt_.Run({"sk", "hardware", "create", "-m", path, "-f"});
  ASSERT_EQ(direct.exit_code, 0) << direct.err;
  ASSERT_EQ(from_template.exit_code, 0) << from_template.err;
  ASSERT_EQ(Placed().size(), 2u);
  // Index 0 is the order from the flags and index 1 the one from the template, following the
  // sequence of the two runs.
  EXPECT_EQ(Placed()[1].body, Placed()[0].body);
}

// The old template is replaced whole: a reader that opened it keeps its old bytes.
TEST_F(HardwareCreateTest, AnExportReplacesTheTemplateInsteadOfWritingIntoIt) {
  std::string path = Dir() + "/t.json";
  std::ofstream(path) << "{\"billing\":\"old\"}";
  // A hard link is a second name for the same file. Writing into t.json in place would change
  // kept.json as well, while putting a new file under the name t.json leaves the old bytes
  // reachable through the link.
  std::filesystem::create_hard_link(path, Dir() + "/kept.json");
  ASSERT_EQ(zt_.Run(With({"-x", path})).exit_code, 0);
  EXPECT_EQ(ReadFile(Dir() + "/kept.json"), "{\"billing\":\"old\"}");
  EXPECT_NE(ReadFile(path).find("\"hostname\":\"web1\""), std::string::npos);

  // The directory does not exist, so the export can't be created there. The command ends with code
  // 1, not the 2 that a failed order gives, and names the path it tried.
  auto failed = zt_.Run(With({"-x", Dir() + "/missing/t.json"}));
  EXPECT_EQ(failed.exit_code, 1);
  EXPECT_NE(failed.err.find("Failed to write hardware server template file to: " + Dir() +
                            "/missing/t.json.\n"),
            std::string::npos)
      << failed.err;
}

// The exit codes separate two kinds of bad template: content that is not a JSON object, or breaks
// off, ends with 1, while a member of the wrong type or an unknown datacenter ends with 2. In the
// first case "hourlyy" gives useHourlyPricing false and price 1021 where the hourly order has
// 1020, and the unknown member "note" does no harm. Datacenter names are matched with their case,
// so "DAL10" is refused where "dal10" works.
TEST_F(HardwareCreateTest, ReadsATemplateAsItStands) {
  struct Case {
    std::string content;
    int code;
    std::string text;
  } cases[] = {
      // Any billing but "hourly" orders monthly, without a usage error.
      {R"({"billing":"hourlyy","datacenter":"dal10","domain":"example.com","hostname":"web1",
          "osName":"ORVANE_20_64","portSpeed":1000,"size":"SMALL_32GB_1X1TBSATA_NORAID","note":"kept"})",
       0,
       R"("prices":[{"id":1000},{"id":1001},{"id":1002},{"id":1011},{"id":1021},{"id":1031}],"useHourlyPricing":false})"},
      {"[1,2]", 1, "Failed to unmarshal template file: "},
      {"{\"billing\":", 1, "Failed to unmarshal template file: "},
      {R"({"portSpeed":"1000"})", 2, "the member \"portSpeed\" is string, not an integer"},
      {R"({"extras":[1]})", 2, "the member \"extras\" is array, not an array of strings"},
      {R"({"billing":"hourly","datacenter":"DAL10","domain":"example.com","hostname":"web1",
          "osName":"ORVANE_20_64","portSpeed":1000,"size":"SMALL_32GB_1X1TBSATA_NORAID"})",
       2, "Invalid datacenter name specified."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.content);
    // Without this, the order placed by the first case would still be counted, and the later
    // checks for no order would fail.
    platform_.ClearRequests();
    std::string path = Dir() + "/case.json";
    // The same path serves each case, so the old content has to be cut off; a shorter template
    // would otherwise be followed by the rest of a longer one. The temporary stream closes at the
    // end of the statement, before zt reads the file.
    std::ofstream(path, std::ios::trunc) << c.content;
    auto result = zt_.Run({"sk", "hardware", "create", "-m", path, "-f"});
    EXPECT_EQ(result.exit_code, c.code) << result.err;
    if (c.code == 0) {
      ASSERT_EQ(Placed().size(), 1u);
      EXPECT_NE(Placed()[0].body.find(c.text), std::string::npos) << Placed()[0].body;
    } else {
      EXPECT_NE(result.err.find(c.text), std::string::npos) << result.err;
      EXPECT_TRUE(Placed().empty());
    }
  }
}

// Each required member but billing must be in the template; billing defaults as the flag.
TEST_F(HardwareCreateTest, ATemplateLackingARequiredMemberOrdersNothing) {
  // Billing is left out of this template on purpose: the loop removes each member it holds and
  // expects an error, which a missing billing does not cause.
  const nlohmann::json complete = nlohmann::json::parse(
      R"({"datacenter":"dal10","domain":"example.com","hostname":"web1","osName":"ORVANE_20_64",
          "portSpeed":1000,"size":"SMALL_32GB_1X1TBSATA_NORAID"})");
  std::string path = Dir() + "/case.json";
  for (const auto& [key, value] : complete.items()) {
    SCOPED_TRACE(key);
    api_.ClearCalls();
    // Each round starts from a fresh copy, so exactly one member is missing and the error can name
    // only that one.
    nlohmann::json lacking = complete;
    lacking.erase(key);
    std::ofstream(path, std::ios::trunc) << lacking.dump();
    auto result = zt_.Run({"sk", "hardware", "create", "-m", path, "-f"});
    EXPECT_EQ(result.exit_code, 2);
    // The whole error output is compared, so no further text may surround the message. Since no
    // call is made either, the member is missed before the package is looked up.
    EXPECT_EQ(result.err, "the template has no member \"" + key + "\"\n");
    EXPECT_TRUE(api_.Calls().empty());
  }
  // Without billing: hourly, the order the flags give.
  nlohmann::json unbilled = complete;
  // An empty script URL and an empty key list count as not given: the order still carries [""] and
  // [{}], just as it does when the flags are absent.
  unbilled["postInstallURL"] = "";
  unbilled["sshKeys"] = nlohmann::json::array();
  std::ofstream(path, std::ios::trunc) << unbilled.dump();
  ASSERT_EQ(zt_.Run({"sk", "hardware", "create", "-m", path, "-f"}).exit_code, 0);
  ASSERT_EQ(Placed().size(), 1u);
  EXPECT_EQ(Placed()[0].body, kHourlyOrder);
}

// The verify reply shows that a fee of 0 is still a fee: "Orvane" is listed at 0.00, while the
// entry without recurringFee is dropped. The total is 20 + 0 = 20.00. With --test the -x flag has
// no effect, so the path must not exist afterwards, and no order is placed.
TEST_F(HardwareCreateTest, TestVerifiesAndPrintsCostsAndWritesNoExport) {
  api_.Rest("POST", "Skarneth_Product_Order/verifyOrder.json",
            {200, R"({"prices":[{"recurringFee":20,"item":{"description":"1 Gbps Redundant"}},
                     {"recurringFee":0,"item":{"description":"Orvane"}},{"item":{"description":"no fee"}}]})"});
  std::string path = Dir() + "/never.json";
  auto result = zt_.Run(With({"--test", "-x", path}));
  ASSERT_EQ(result.exit_code, 0) << result.err;
  EXPECT_EQ(result.out,
            "item                 cost   \n"
            "1 Gbps Redundant     20.00   \n"
            "Orvane               0.00   \n"
            "Total monthly cost   20.00   \n"
            "Prices reflected here are retail and do not ake account level discounts and are not "
            "guaranteed.\n");
  EXPECT_FALSE(std::filesystem::exists(path));
  ASSERT_EQ(platform_.RequestsTo("POST", kVerify).size(), 1u);
  EXPECT_TRUE(Placed().empty());
}

TEST_F(HardwareCreateTest, AskingFirstAndBooleansMeanTheirValue) {
  // Without -f the command asks and reads the answer from standard input. Declining is not an
  // error: the exit code is 0.
  auto no = zt_.Run(With({}), "n\n");
  EXPECT_EQ(no.exit_code, 0) << no.err;
  EXPECT_NE(no.out.find("This action will incur charges on your account. Continue?"),
            std::string::npos);
  EXPECT_NE(no.out.find("Aborted."), std::string::npos);
  // -f=false has to ask again. If the flag counted by its mere presence, this run would place an
  // order without a question.
  auto asked = zt_.Run(With({"-f=false"}), "n\n");
  EXPECT_NE(asked.out.find("Aborted."), std::string::npos);
  EXPECT_TRUE(Placed().empty());
  // -n=false orders on the public network, as no -n does.
  ASSERT_EQ(zt_.Run(With({"-f", "-n=false"})).exit_code, 0);
  ASSERT_EQ(Placed().size(), 1u);
  // Byte equality with the plain order shows that -n=false adds nothing to the body.
  EXPECT_EQ(Placed()[0].body, kHourlyOrder);
  // A failed order: exit 2 with the API's text.
  api_.Rest("POST", "Skarneth_Product_Order/placeOrder.json",
            {500, R"({"error":"Out of stock","code":"Skarneth_Exception_Public"})"});
  // The new reply replaces the successful one for the same path, so this run gets as far as
  // placing the order and fails there.
  auto failed = zt_.Run(With({"-f"}));
  EXPECT_EQ(failed.exit_code, 2);
  EXPECT_NE(failed.err.find("Failed to place this order.\n"), std::string::npos) << failed.err;
  EXPECT_NE(failed.err.find("Out of stock"), std::string::npos) << failed.err;
}

}  // namespace
}  // namespace zt::testing
