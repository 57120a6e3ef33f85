// "zt sk ipsec detail" through the built zt against the fake infrastructure API.
#include <gtest/gtest.h>

#include "infra_plugin/commands/ipsec/ipsec_fixture.h"

namespace zt::testing {
namespace {

// Asks for the optional sections of context 7 in a jumbled order and checks that the output and
// the mask keep a fixed one. A second test covers a context that the account does not have. Both
// rest on a single look-up, whose reply each test registers before running the command.
TEST_F(SkIpsecTest, DetailAddsTheAskedSectionsInTheirFixedOrder) {
  ContextSeven(
      R"(,"addressTranslations":[{"id":1,"internalIpAddressId":11,)"
      R"("internalIpAddressRecord":{"ipAddress":"10.1.1.1"},"customerIpAddressId":12,"notes":"n"}],)"
      R"("customerSubnets":[{"id":3,"networkIdentifier":"192.0.2.0","cidr":24}],"serviceSubnets":[])");
  // Codes ignore case and repeats: "AT" and the later "at" give one section. "at,is" is not split
  // at the comma, and it adds no section and no error.
  auto result = zt_.Run({"sk", "ipsec", "detail", "7", "-i", "ss", "-i", "AT", "-i", "at,is", "-i",
                         "rs", "-i", "at"});
  EXPECT_EQ(result.exit_code, 0) << result.err;
  // The rows before "Modified" are left out of the comparison. The assertion must come first, as
  // substr throws when given npos.
  std::size_t at = result.out.find("Modified");
  ASSERT_NE(at, std::string::npos) << result.out;
  // The translation has a customer address ID but no address record, so the address is "-" next to
  // the ID 12. The subnet without a note has a blank cell, and an empty list is shown as "None".
  EXPECT_EQ(result.out.substr(at),
            "Modified                          -   \n"
            "Address Translations              ID   Static IP address   Static IP address ID   "
            "Remote IP address   Remote IP address ID   Note      \n"
            "                                  1    10.1.1.1            11                     -   "
            "                12                     n      \n"
            "                                     \n"
            "Remote Subnets                    ID   Network identifier   CIDR   Note      \n"
            "                                  3    192.0.2.0            24           \n"
            "                                     \n"
            "Service Subnets                   None   \n");
  // All sections come with the context in one request, chosen through its mask, not by a call for
  // each.
  ASSERT_EQ(Wire().size(), 1u);
  EXPECT_NE(Wire()[0].find("presharedKey,addressTranslations[internalIpAddressRecord[ipAddress],"
                           "customerIpAddressRecord[ipAddress]],customerSubnets,serviceSubnets]"),
            std::string::npos)
      << Wire()[0];
}

// The reply is a successful but empty list, so the not-found error is made by the command itself.
// It copies the form of an API error, without an HTTP status at the end.
TEST_F(SkIpsecTest, AContextTheAccountLacksIsNotFoundInTheApisWords) {
  Reply(kContexts, {{200, "[]"}});
  auto result = zt_.Run({"sk", "ipsec", "detail", "7"});
  EXPECT_EQ(result.exit_code, 2);
  EXPECT_EQ(result.err,
            "Failed to get IPSec with ID 7.\n"
            "Skarneth_Exception_ObjectNotFound: Unable to find object with id 7\n");
}

}  // namespace
}  // namespace zt::testing
