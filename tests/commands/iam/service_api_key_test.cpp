/*
 * Runs service-api-key on the fake platform and compares its whole output. The key name is
 * resolved through the listing of the service ID's keys, then each match is fetched by UUID, so
 * the details carry the names of the single-key replies, such as got-k-2. With --uuid the matches
 * end as bare UUIDs.
 */
#include <gtest/gtest.h>

#include <string>

#include "commands/iam/service_api_key_fixture.h"

namespace zt::commands::iam::testing {
namespace {

TEST_F(ServiceAPIKeyCommandsTest, ShowsEveryKeyOfANameOrTheirUUIDs) {
  auto details = Zt({"service-api-key", "dup", "robot"});
  EXPECT_EQ(details.exit_code, 0) << details.err;
  EXPECT_EQ(details.out,
            "Getting API key dup of service robot as user@example.com...\nOK\n"
            "                 \n"
            "Name          got-k-2   \n"
            "Description      \n"
            "Bound To      crn:v1:zantrel:public:iam-identity::a/acct-1::serviceid:s-1   \n"
            "Version       v-k-2   \n"
            "                 \n"
            "Name          got-k-3   \n"
            "Description      \n"
            "Bound To      crn:v1:zantrel:public:iam-identity::a/acct-1::serviceid:s-1   \n"
            "Version       v-k-3   \n");
  // Service IDs are looked up bound to the account, keys bound to the service ID's CRN.
  EXPECT_EQ(Requests("GET", "/serviceids")[0].Query("boundTo"), kBoundTo);
  EXPECT_EQ(KeysAskedOf(), ServiceIDCRN("s-1"));

  // The progress and OK lines are left out here, so the output is nothing but UUIDs.
  auto uuids = Zt({"service-api-key", "dup", "robot", "--uuid"});
  EXPECT_EQ(uuids.exit_code, 0);
  EXPECT_EQ(uuids.out, "k-2\nk-3\n");

  // Names match by case: Dup finds neither of the two keys named dup.
  auto unknown = Zt({"service-api-key", "Dup", "robot"});
  EXPECT_EQ(unknown.exit_code, 1);
  EXPECT_EQ(unknown.out,
            "Getting API key Dup of service robot as user@example.com...\nFAILED\n"
            "Cannot find service API key with name Dup and bound to " +
                ServiceIDCRN("s-1") + "\n\n");
}

}  // namespace
}  // namespace zt::commands::iam::testing
