// The "zt sk" tables in the translated languages written with wide characters: a listing and
// a detail table with nested tables, against the fake infrastructure API, whose columns start
// in one display column on every line, the wide headers and cells included.
//
// The locales are those of the "translated" list of the infrastructure catalogs in
// tests/runtime/i18n/keep_as_is.json whose language is Japanese, Korean or Chinese, so a
// CJK catalog joins these runs when it is marked translated.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "support/infra_end_to_end.h"
#include "toolkit/display_width.h"

namespace zt::testing {
namespace sk_wide_columns_test {

nlohmann::json ReadJson(const std::string& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return nlohmann::json::parse(text.str());
}

std::vector<std::string> WideInfraLocales() {
  auto review = ReadJson(std::string(ZT_TESTS_DIR) + "/runtime/i18n/keep_as_is.json");
  std::vector<std::string> wide;
  const auto& translated = review.at("translated");
  if (!translated.contains("infra")) return wide;
  for (const auto& locale : translated.at("infra")) {
    std::string name = locale.get<std::string>();
    if (name.starts_with("ja") || name.starts_with("ko") || name.starts_with("zh")) {
      wide.push_back(name);
    }
  }
  return wide;
}

std::map<std::string, std::string> InfraCatalog(const std::string& locale) {
  std::map<std::string, std::string> table;
  for (const auto& record :
       ReadJson(std::string(ZT_TESTS_DIR) + "/../resources/i18n/infra/" + locale + ".all.json")) {
    table[record.at("id").get<std::string>()] = record.at("translation").get<std::string>();
  }
  return table;
}

// One printed cell: where it starts, in display columns by the console table's rule
// (three-byte characters take two), and its text.
struct Cell {
  std::size_t column;
  std::string text;
};

// The cells of a table line: texts separated by three or more blanks (the table puts at least
// three between columns, and none of the cells below holds three in a row).
std::vector<Cell> Cells(const std::string& line) {
  std::vector<Cell> cells;
  std::size_t at = line.find_first_not_of(' ');
  while (at != std::string::npos) {
    std::size_t end = line.find("   ", at);
    cells.push_back({toolkit::CalculateStringWidth(line.substr(0, at)),
                     line.substr(at, end == std::string::npos ? std::string::npos : end - at)});
    at = end == std::string::npos ? end : line.find_first_not_of(' ', end);
  }
  return cells;
}

std::vector<std::size_t> Columns(const std::vector<Cell>& cells) {
  std::vector<std::size_t> columns;
  for (const auto& cell : cells) columns.push_back(cell.column);
  return columns;
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

bool IsWide(const std::string& text) {
  return toolkit::CalculateStringWidth(text) > 0 &&
         toolkit::CalculateStringWidth(text) < text.size();
}

class SkWideColumnsTest : public InfraEndToEnd, public ::testing::WithParamInterface<std::string> {
 protected:
  void SetUp() override {
    auto set = zt_.Run({"config", "--locale", GetParam()});
    ASSERT_EQ(set.exit_code, 0) << set.out << set.err;
  }
};

// Every cell of every row starts where its header does; headers and some cells are wide.
TEST_P(SkWideColumnsTest, AListingsColumnsStartAtTheirHeaders) {
  const auto catalog = InfraCatalog(GetParam());
  api_.Rest("GET", "Skarneth_Account/getVirtualGuests.json", {200, R"([
    {"id":7,"hostname":"web","domain":"example.com","maxCpu":2,"maxMemory":2048,
     "primaryIpAddress":"192.0.2.7","primaryBackendIpAddress":"10.1.0.7",
     "datacenter":{"name":"dal10"},"activeTransaction":{"transactionStatus":{"name":"RUNNING"}},
     "tagReferences":[{"tag":{"name":"本番"}}]},
    {"id":12345,"hostname":"database-primary","domain":"example.org","maxCpu":16,
     "maxMemory":65536,"primaryIpAddress":"192.0.2.120","primaryBackendIpAddress":"10.1.0.120",
     "datacenter":{"name":"dal09"},"activeTransaction":{"transactionStatus":{"name":"IDLE"}},
     "tagReferences":[{"tag":{"name":"db"}}]}
  ])"});
  auto result = zt_.Run({"sk", "vs", "list", "--sortby", "id", "--columns", "tags"});
  ASSERT_EQ(result.exit_code, 0) << result.err;
  auto lines = Lines(result.out);
  ASSERT_EQ(lines.size(), 3u) << result.out;

  auto header = Cells(lines[0]);
  ASSERT_EQ(header.size(), 10u) << lines[0];
  EXPECT_EQ(header[1].text, catalog.at("hostname"));
  EXPECT_TRUE(IsWide(header[1].text)) << header[1].text;
  for (std::size_t row = 1; row < lines.size(); ++row) {
    auto cells = Cells(lines[row]);
    EXPECT_EQ(Columns(cells), Columns(header)) << lines[0] << "\n" << lines[row];
  }
  EXPECT_EQ(Cells(lines[1]).back().text, "本番");
}

// The detail's values start in one column; a nested table's cells start where its own
// headers do, on the label's line and on the lines below it.
TEST_P(SkWideColumnsTest, ADetailAndItsNestedTablesLineUp) {
  const auto catalog = InfraCatalog(GetParam());
  api_.Rest("GET", "Skarneth_Virtual_Guest/123.json", {200, R"({
    "id": 123, "globalIdentifier": "g-123", "hostname": "web", "domain": "example.com",
    "fullyQualifiedDomainName": "web.example.com", "status": {"name": "Active"},
    "powerState": {"name": "Running"}, "datacenter": {"name": "dal10"},
    "operatingSystem": {
      "softwareLicense": {"softwareDescription": {"name": "Orvane", "version": "22.04"}},
      "passwords": [{"username": "root", "password": "s3cret"}, {"username": "運用"}]},
    "maxCpu": 2, "maxMemory": 4096, "primaryIpAddress": "192.0.2.5",
    "primaryBackendIpAddress": "10.0.0.5", "privateNetworkOnlyFlag": false,
    "dedicatedAccountHostOnlyFlag": false, "createDate": "2017-06-01T10:00:00Z",
    "modifyDate": "2017-06-02T10:00:00Z", "notes": "メモ",
    "networkVlans": [{"id": 11, "vlanNumber": 901, "networkSpace": "PUBLIC"},
                     {"id": 12, "vlanNumber": 1402, "networkSpace": "PRIVATE"}],
    "networkComponents": [
      {"port": 1, "securityGroupBindings": [{"securityGroup": {"id": 7, "name": "web"}}]},
      {"port": 0, "securityGroupBindings": [{"securityGroup": {"id": 8, "name": "データ"}}]}]
  })"});
  auto result = zt_.Run({"sk", "vs", "detail", "123", "--passwords"});
  ASSERT_EQ(result.exit_code, 0) << result.err;
  auto lines = Lines(result.out);
  ASSERT_GT(lines.size(), 20u) << result.out;

  auto header = Cells(lines[0]);
  ASSERT_EQ(header.size(), 2u) << lines[0];
  EXPECT_EQ(header[0].text, catalog.at("Name"));
  const std::size_t values = header[1].column;
  bool saw_wide_label = false;
  int nested_tables = 0;
  for (std::size_t i = 1; i < lines.size(); ++i) {
    auto cells = Cells(lines[i]);
    if (cells.empty()) continue;  // the blank line a nested table ends with
    ASSERT_FALSE(lines[i].starts_with(' ')) << "a continuation without its label: " << lines[i];
    ASSERT_GE(cells.size(), 2u) << lines[i];
    EXPECT_EQ(cells[1].column, values) << lines[0] << "\n" << lines[i];
    saw_wide_label = saw_wide_label || IsWide(cells[0].text);
    // The nested table this label heads: its header on this line, its rows below.
    auto columns = Columns(cells);
    std::vector<std::size_t> nested(columns.begin() + 1, columns.end());
    std::size_t row = i + 1;
    for (; row < lines.size() && lines[row].starts_with(' ') && !Cells(lines[row]).empty(); ++row) {
      EXPECT_EQ(Columns(Cells(lines[row])), nested) << lines[i] << "\n" << lines[row];
    }
    if (row > i + 1) ++nested_tables;
    i = row - 1;
  }
  EXPECT_TRUE(saw_wide_label) << result.out;
  EXPECT_EQ(nested_tables, 3) << result.out;  // the VLANs, the security groups, the users
}

std::string LocaleName(const ::testing::TestParamInfo<std::string>& info) { return info.param; }

INSTANTIATE_TEST_SUITE_P(WideInfraLocales, SkWideColumnsTest,
                         ::testing::ValuesIn(WideInfraLocales()), LocaleName);
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(SkWideColumnsTest);

}  // namespace sk_wide_columns_test
}  // namespace zt::testing
