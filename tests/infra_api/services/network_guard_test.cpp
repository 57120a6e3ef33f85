// The network and storage services hold every operation they should, with the result
// kinds and parameter counts of their tables, and the records table holds every record of
// the API, each on its base, and nothing else.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <set>
#include <string>

#include "infra_api/services/operation_registry.h"

namespace zt::infra_api::services::testing {
namespace network_guard_test {

// A kind is a list when its text starts with "[]", as in "[]text"; "bytes" has no such prefix and
// so does not count as one.
bool IsList(std::string_view kind) { return kind.starts_with("[]"); }
// Strips one "[]" so that a list and a single value of the same type give the same name. The view
// returned points into the caller's text.
std::string_view Item(std::string_view kind) { return IsList(kind) ? kind.substr(2) : kind; }
// Whatever is not in the plain set counts as a record, so a new plain kind has to be added there,
// or it would be tallied as a record in the tests below.
bool IsRecord(std::string_view kind) {
  static const std::set<std::string_view> plain = {"none", "text",    "int",   "uint", "bool",
                                                   "time", "decimal", "float", "bytes"};
  return !plain.count(Item(kind));
}

// A file that can't be opened gives an empty set rather than a failure, so the callers check sizes
// or counts. Repeated lines collapse into one.
std::set<std::string> Lines(const std::string& path) {
  std::ifstream in(path);
  std::set<std::string> lines;
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line[0] != '#') lines.insert(line);
  }
  return lines;
}

TEST(NetworkServiceTables, HoldTheOperationsOfTheTwentyServicesWithTheirKinds) {
  std::map<std::string, int> counts;
  std::map<std::string, int> results;
  std::map<std::size_t, int> parameters;
  std::set<std::string> records;
  for (const OperationCase& op : AllOperations()) {
    // The registry is filtered by prefix, which keeps the other services' operations out of the
    // three tallies.
    if (!op.service.starts_with("Network_")) continue;
    ++counts[std::string(op.service)];
    // Record names are folded into one bucket: a result "[]X" counts under "[]record" and "X"
    // under "record", while plain kinds keep their own text.
    std::string result = std::string(op.result);
    if (IsRecord(op.result)) result = IsList(op.result) ? "[]record" : "record";
    ++results[result];
    ++parameters[op.parameters.size()];
    // Records are gathered from parameters as well as results, with the list mark removed, so "X"
    // and "[]X" add one name.
    for (std::string_view kind : op.parameters) {
      if (IsRecord(kind)) records.insert(std::string(Item(kind)));
    }
    if (IsRecord(op.result)) records.insert(std::string(Item(op.result)));
  }
  const std::string lb = "Network_Application_Delivery_Controller_LoadBalancer_";
  std::map<std::string, int> want = {{lb + "Health_Check_Type", 2},
                                     {lb + "Routing_Method", 2},
                                     {lb + "Routing_Type", 2},
                                     {lb + "Service", 10},
                                     {lb + "Service_Group", 9},
                                     {lb + "VirtualIpAddress", 21},
                                     {lb + "VirtualServer", 8},
                                     {"Network_Component_Firewall", 8},
                                     {"Network_ContentDelivery_Account", 52},
                                     {"Network_Customer_Subnet", 3},
                                     {"Network_Firewall_Update_Request", 9},
                                     {"Network_SecurityGroup", 19},
                                     {"Network_Storage", 167},
                                     {"Network_Storage_Allowed_Host", 14},
                                     {"Network_Subnet", 53},
                                     {"Network_Subnet_IpAddress", 37},
                                     {"Network_Subnet_IpAddress_Global", 8},
                                     {"Network_Tunnel_Module_Context", 38},
                                     {"Network_Vlan", 49},
                                     {"Network_Vlan_Firewall", 30}};
  // Comparing whole maps also catches a service that is missing or unexpected. The counts here add
  // up to 541, as do those of the two maps below, so a new operation changes all three.
  EXPECT_EQ(counts, want);
  // 172 lists: 165 of records, 3 of text, 2 of int and the 2 byte lists.
  std::map<std::string, int> by_result = {
      {"[]record", 165}, {"[]text", 3}, {"[]int", 2}, {"bytes", 2}, {"record", 169}, {"float", 2},
      {"bool", 125},     {"text", 50},  {"int", 12},  {"uint", 5},  {"none", 6}};
  EXPECT_EQ(results, by_result);
  std::map<std::size_t, int> by_parameters = {{0, 385}, {1, 127}, {2, 22}, {3, 5}, {4, 1}, {5, 1}};
  EXPECT_EQ(parameters, by_parameters);

  // 113 records, of which 71 are not among those the account, ordering, identity and
  // compute services name.
  EXPECT_EQ(records.size(), 113u);
  std::set<std::string> named =
      Lines(std::string(ZT_TESTS_DIR) + "/infra_api/services/fixtures/named_records.txt");
  int new_ones = 0;
  // With 113 records and 71 new ones, 42 are in the fixture. Were the fixture missing, all 113
  // would count as new.
  for (const std::string& record : records) new_ones += named.count(record) ? 0 : 1;
  EXPECT_EQ(new_ones, 71);
}

TEST(RecordsTable, HoldsEveryRecordOfTheApiOnItsBaseAndNothingElse) {
  std::set<std::string> rows;
  std::ifstream table(std::string(ZT_TESTS_DIR) + "/../tools/infra_records.table");
  for (std::string line; std::getline(table, line);) {
    // Rows start with a letter; other lines are skipped. The cast matters because std::isalpha is
    // undefined for negative char values.
    if (!line.empty() && std::isalpha(static_cast<unsigned char>(line[0]))) rows.insert(line);
  }
  std::set<std::string> all =
      Lines(std::string(ZT_TESTS_DIR) + "/infra_api/services/fixtures/all_records.txt");
  // Stops here if the fixture is missing, since two empty sets would otherwise compare equal at
  // the end.
  ASSERT_EQ(all.size(), 621u);
  int bases = 0;
  // A line with " : " names a base after the record; 65 of the 621 do.
  for (const std::string& line : all) bases += line.find(" : ") != std::string::npos ? 1 : 0;
  EXPECT_EQ(bases, 65);
  // The base is part of the line, so a record moved to another base fails just as a missing or
  // extra one does. The order of rows doesn't matter.
  EXPECT_EQ(rows, all);
}

}  // namespace network_guard_test
}  // namespace zt::infra_api::services::testing
