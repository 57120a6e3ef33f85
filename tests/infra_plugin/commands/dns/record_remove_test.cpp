// "zt sk dns record-remove" through the built zt: a record not found told from other failures.
#include <gtest/gtest.h>

#include "infra_plugin/commands/dns/dns_fixture.h"

namespace zt::testing {
namespace {

TEST_F(SkDnsTest, RecordRemoveTellsANotFoundRecordFromOtherFailures) {
  struct Case {
    std::string id;
    FakeResponse reply;
    int exit_code;
    std::string out;
    std::string err;
  };
  const Case cases[] = {
      {"0", {200, "true"}, 0, "OK\nResource record 0 was removed.\n", ""},
      {"-7",
       {404, R"({"error":"gone","code":"Skarneth_Exception_ObjectNotFound"})"},
       2,
       "",
       "Unable to find resource record with ID: -7.\n"
       "Skarneth_Exception_ObjectNotFound: gone (HTTP 404)\n"},
      {"9223372036854775807",
       {500, R"({"error":"busy","code":"Skarneth_Exception_Public"})"},
       2,
       "",
       "Failed to delete resource record: 9223372036854775807.\n"
       "Skarneth_Exception_Public: busy (HTTP 500)\n"},
  };
  for (const Case& c : cases) {
    Reply("DELETE Skarneth_Dns_Domain_ResourceRecord/" + c.id, {c.reply});
    api_.ClearCalls();
    // "--" keeps a negative id from reading as a flag.
    auto result = zt_.Run({"sk", "dns", "record-remove", "--", c.id});
    EXPECT_EQ(result.exit_code, c.exit_code) << c.id;
    EXPECT_EQ(result.out, c.out);
    EXPECT_EQ(result.err, c.err);
    EXPECT_EQ(Wire(), std::vector<std::string>{"DELETE Skarneth_Dns_Domain_ResourceRecord/" + c.id +
                                               ".json"});
  }
}

}  // namespace
}  // namespace zt::testing
