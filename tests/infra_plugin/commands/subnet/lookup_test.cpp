// "zt sk subnet lookup" through the built zt against the fake infrastructure API: the address
// look-up.
#include <gtest/gtest.h>

#include "infra_plugin/commands/subnet/subnet_fixture.h"
#include "support/infra_calls.h"

namespace zt::testing {
namespace {

// Looks up an address three times and pins the three outcomes: a found address with its nested
// tables, an address the API does not know, and a failed call. The replies are queued under one
// path and used up in order, one for each run, so the runs must keep the order of the list.
TEST_F(SkSubnetTest, LookupPrefersTheVirtualGuestAndSaysWhenNothingIsFound) {
  Reply("POST Skarneth_Network_Subnet_IpAddress/getByIpAddress",
        {{200, R"({"id":31,"ipAddress":"10.0.0.5",
          "subnet":{"id":5,"networkIdentifier":"10.0.0.0","cidr":28,"netmask":"255.255.255.240",
                    "gateway":"10.0.0.1","subnetType":"PRIMARY"},
          "virtualGuest":{"id":7,"fullyQualifiedDomainName":"db.example.com"},
          "hardware":{"id":8,"fullyQualifiedDomainName":"metal.example.com"}})"},
         {200, "{}"},
         {500, kDenied}});
  auto found = Sk({"subnet", "lookup", "10.0.0.5"});
  EXPECT_EQ(found.exit_code, 0) << found.err;
  EXPECT_EQ(found.out,
            "Name        Value   \n"
            "ID          31   \n"
            "ipAddress   10.0.0.5   \n"
            "subnet      name         value      \n"
            "            ID           5      \n"
            "            identifier   10.0.0.0/28      \n"
            "            netmask      255.255.255.240      \n"
            "            gateway      10.0.0.1      \n"
            "            type         PRIMARY      \n"
            "               \n"
            "device      ID   FQDN             type      \n"
            "            7    db.example.com   virtual guest      \n"
            "               \n");
  // An empty object means the address is unknown, which is an answer and not a failure, so the
  // exit code stays 0.
  auto missing = Sk({"subnet", "lookup", "10.0.0.9"});
  EXPECT_EQ(missing.exit_code, 0);
  EXPECT_EQ(missing.out, "IP address 10.0.0.9 is not found.\n");
  auto failed = Sk({"subnet", "lookup", "10.0.0.9"});
  EXPECT_EQ(failed.exit_code, 2);
  EXPECT_EQ(failed.err,
            "Failed to lookup IP address: 10.0.0.9.\nSkarneth_Exception_Public: Permission denied "
            "(HTTP 500)\n");
  EXPECT_EQ(api_.Calls()[1].request.body, R"({"parameters":["10.0.0.9"]})");
}

}  // namespace
}  // namespace zt::testing
