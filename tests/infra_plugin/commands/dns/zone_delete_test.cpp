// "zt sk dns zone-delete" through the built zt: a zone not found told from other failures.
#include <gtest/gtest.h>

#include "infra_plugin/commands/dns/dns_fixture.h"

namespace zt::testing {
namespace {

// Deletes a zone by name and tells three outcomes apart: success, a not-found reply and another
// server error. The name is resolved to id 5 before the delete is sent, so both requests are
// expected in every case. The not-found text gives the id, the general failure text gives the
// name.
TEST_F(SkDnsTest, ZoneDeleteTellsANotFoundZoneFromOtherFailures) {
  struct Case {
    FakeResponse reply;
    int exit_code;
    std::string out;
    std::string err;
  };
  // A reply of 200 with the body false still counts as deleted.
  const Case cases[] = {
      {{200, "false"}, 0, "OK\nZone example.com was deleted.\n", ""},
      {{404,
        R"({"error":"Unable to find object with id of '5'.","code":"Skarneth_Exception_ObjectNotFound"})"},
       2,
       "",
       "Unable to find zone with ID: 5.\n"
       "Skarneth_Exception_ObjectNotFound: Unable to find object with id of '5'. (HTTP 404)\n"},
      {{500, R"({"error":"busy","code":"Skarneth_Exception_Public"})"},
       2,
       "",
       "Failed to delete zone: example.com.\nSkarneth_Exception_Public: busy (HTTP 500)\n"},
  };
  for (const Case& c : cases) {
    ZoneIs("example.com", 5);
    Reply("DELETE Skarneth_Dns_Domain/5", {c.reply});
    // Without this, Wire() would still hold the requests of the case before.
    api_.ClearCalls();
    auto result = zt_.Run({"sk", "dns", "zone-delete", "example.com"});
    EXPECT_EQ(result.exit_code, c.exit_code) << c.err;
    EXPECT_EQ(result.out, c.out);
    EXPECT_EQ(result.err, c.err);
    EXPECT_EQ(Wire(), (std::vector<std::string>{kZoneLookup, "DELETE Skarneth_Dns_Domain/5.json"}));
  }
}

}  // namespace
}  // namespace zt::testing
