// A guard over the service tables of the account, ordering, identity and compute services:
// their operation counts, the kinds of their results and parameters, and the records they
// name add up to the API as documented. A mistyped getter or a dropped row shows here as
// a count that is off by one, before any caller trips over it.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <set>
#include <string>

#include "infra_api/services/operation_registry.h"

namespace zt::infra_api::services::testing {
namespace operation_totals_test {

// The services whose totals are documented together (the per-service counts are
// ServiceTables' in operations_test.cpp).
const std::set<std::string_view> kServices = {
    "Account",
    "Billing_Item",
    "Dns_Domain",
    "Dns_Domain_ResourceRecord",
    "Hardware_Server",
    "Location",
    "Location_Datacenter",
    "Product_Order",
    "Product_Package",
    "Security_Certificate",
    "Security_Ssh_Key",
    "User_Customer",
    "Virtual_DedicatedHost",
    "Virtual_Guest",
    "Virtual_Guest_Block_Device_Template_Group",
};

bool IsList(std::string_view kind) { return kind.starts_with("[]"); }

// The documented names of kinds: "list of a record", "Float64", ...
std::string KindName(std::string_view kind) {
  static const std::map<std::string_view, std::string> names = {
      {"text", "string"}, {"int", "int"},   {"uint", "uint"},
      {"bool", "bool"},   {"time", "Time"}, {"decimal", "Float64"},
      {"bytes", "bytes"}, {"none", "none"}, {"order", "any order"}};
  if (IsList(kind)) {
    std::string item = KindName(kind.substr(2));
    return "list of " + (names.count(kind.substr(2)) ? item : std::string("a record"));
  }
  auto found = names.find(kind);
  return found != names.end() ? found->second : "a record";
}

std::vector<const OperationCase*> Bound() {
  std::vector<const OperationCase*> bound;
  for (const OperationCase& op : AllOperations()) {
    if (kServices.count(op.service)) bound.push_back(&op);
  }
  return bound;
}

TEST(OperationTotals, ComputeGettersApartAndTheWholeSum) {
  std::map<std::string_view, int> getters;
  int total = 0;
  for (const OperationCase* op : Bound()) {
    ++total;
    if (op->getter) ++getters[op->service];
  }
  EXPECT_EQ(total, 1190);
  EXPECT_EQ(getters["Virtual_Guest"], 101);
  EXPECT_EQ(getters["Hardware_Server"], 88 + 76);
  EXPECT_EQ(getters["Virtual_Guest_Block_Device_Template_Group"], 19);
  EXPECT_EQ(getters["Virtual_DedicatedHost"], 6);
}

TEST(OperationTotals, ResultsAndParametersByKind) {
  std::map<std::string, int> results;
  std::map<std::size_t, int> arities;
  std::map<std::string, int> parameters;
  for (const OperationCase* op : Bound()) {
    ++results[KindName(op->result)];
    ++arities[op->parameters.size()];
    for (std::string_view kind : op->parameters) ++parameters[KindName(kind)];
  }
  EXPECT_EQ(results, (std::map<std::string, int>{{"list of a record", 501},
                                                 {"a record", 289},
                                                 {"bool", 227},
                                                 {"string", 51},
                                                 {"Float64", 51},
                                                 {"int", 24},
                                                 {"none", 16},
                                                 {"uint", 12},
                                                 {"bytes", 10},
                                                 {"Time", 3},
                                                 {"list of string", 3},
                                                 {"list of int", 3}}));
  EXPECT_EQ(arities, (std::map<std::size_t, int>{
                         {0, 915}, {1, 163}, {2, 68}, {3, 29}, {4, 11}, {5, 3}, {8, 1}}));
  EXPECT_EQ(parameters, (std::map<std::string, int>{{"string", 153},
                                                    {"Time", 88},
                                                    {"int", 64},
                                                    {"a record", 63},
                                                    {"list of a record", 31},
                                                    {"bool", 29},
                                                    {"list of string", 11},
                                                    {"list of int", 11},
                                                    {"any order", 2},
                                                    {"uint", 1}}));
}

TEST(OperationTotals, NameExactlyTheDocumentedRecords) {
  std::set<std::string> documented;
  std::ifstream in(std::string(ZT_TESTS_DIR) + "/infra_api/services/fixtures/named_records.txt");
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line[0] != '#') documented.insert(line);
  }
  ASSERT_EQ(documented.size(), 255u);
  std::set<std::string> named;
  std::set<std::string> in_tables;  // named by an operation that is not a getter
  auto note = [&](std::string_view kind, bool getter) {
    if (KindName(kind).find("a record") == std::string::npos) return;
    std::string record(IsList(kind) ? kind.substr(2) : kind);
    named.insert(record);
    if (!getter) in_tables.insert(record);
  };
  for (const OperationCase* op : Bound()) {
    note(op->result, op->getter);
    for (std::string_view kind : op->parameters) note(kind, op->getter);
  }
  EXPECT_EQ(named, documented);
  // The other 153 come only from getters, so they pin down the getters' types.
  EXPECT_EQ(in_tables.size(), 102u);
}

}  // namespace operation_totals_test
}  // namespace zt::infra_api::services::testing
