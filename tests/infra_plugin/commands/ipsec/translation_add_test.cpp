// "zt sk ipsec translation-add", "translation-update" and "translation-remove" through
// the built zt against the fake infrastructure API.
#include <gtest/gtest.h>

#include "infra_plugin/commands/ipsec/ipsec_fixture.h"

namespace zt::testing {
namespace {

// Takes one address translation through add, update and remove, with each command run as a
// separate process. The fake keeps no state between them: the scripted listing holds translation 3
// throughout, whatever the earlier commands sent. Update and remove find their translation in that
// listing by id. Most checks look at the last request, so the look-ups before it are not pinned
// here.
TEST_F(SkIpsecTest, TranslationsAreAddedUpdatedAndRemoved) {
  ContextSeven(
      R"(,"addressTranslations":[{"id":3,"internalIpAddressId":11,"internalIpAddress":"old",)"
      R"("internalIpAddressRecord":{"ipAddress":"10.1.1.1"},"customerIpAddressId":12,"notes":"n"}])");
  Reply(std::string("POST ") + kContext + "createAddressTranslation", {{200, R"({"id":4})"}});
  auto added =
      zt_.Run({"sk", "ipsec", "translation-add", "7", "-s", "10.1.1.2", "-r", "192.0.2.2"});
  EXPECT_EQ(added.out, "OK\nCreated translation from 10.1.1.2 to 192.0.2.2 #4.\n") << added.err;
  EXPECT_EQ(
      Wire().back(),
      std::string("POST ") + kContext +
          R"(createAddressTranslation.json {"parameters":[{"customerIpAddress":"192.0.2.2","internalIpAddress":"10.1.1.2","notes":""}]})");

  // The edit is posted to the service without context id 7 in its path, unlike create and delete.
  Reply("POST Skarneth_Network_Tunnel_Module_Context/editAddressTranslation",
        {{200, R"({"id":3})"}});
  auto updated = zt_.Run({"sk", "ipsec", "translation-update", "7", "3", "-s", "10.9.9.9"});
  EXPECT_EQ(updated.out, "OK\nUpdated translation with ID 3 in IPSec 7.\n") << updated.err;
  // The new address replaces "old", while customer address id 12 and the note are carried over
  // from the listing. Internal address id 11 and the nested address record are left out of the
  // body.
  EXPECT_EQ(
      Wire().back(),
      R"(POST Skarneth_Network_Tunnel_Module_Context/editAddressTranslation.json {"parameters":[{"customerIpAddressId":12,"id":3,"internalIpAddress":"10.9.9.9","notes":"n"}]})");

  Reply(std::string("POST ") + kContext + "deleteAddressTranslation",
        {{500, R"({"error":"locked","code":"Skarneth_Exception"})"}});
  auto removed = zt_.Run({"sk", "ipsec", "translation-remove", "7", "3"});
  EXPECT_EQ(removed.exit_code, 2);
  EXPECT_EQ(removed.err,
            "Failed to remove translation with ID 3 from IPSec 7.Skarneth_Exception: locked (HTTP "
            "500)\n");
  // Translation 8 is not in the listing, and no scripted reply has this error text, so the
  // not-found message is made on the client's side.
  auto missing = zt_.Run({"sk", "ipsec", "translation-remove", "7", "8"});
  EXPECT_EQ(missing.err,
            "Failed to get translation with ID 8 from IPSec 7."
            "Skarneth_Exception_ObjectNotFound: Unable to find object with id 8\n");
}

}  // namespace
}  // namespace zt::testing
