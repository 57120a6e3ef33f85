/*
 * Runs service-id for a shared name, with and without --uuid, and for an unknown one. The name is
 * resolved through the listing, then each match is fetched by UUID for its details.
 */
#include <gtest/gtest.h>

#include <string>

#include "commands/iam/service_id_fixture.h"

namespace zt::commands::iam::testing {
namespace {

// Both blocks show the name x and no description, although the listing has twin and second,
// because they are built from the replies to the single GETs.
constexpr const char* kTwinDetails =
    "Getting service ID twin as user@example.com...\n"
    "OK\n"
    "                 \n"
    "Name          x   \n"
    "Description      \n"
    "CRN           crn:v1:zantrel:public:iam-identity::a/acct-1::serviceid:s-2   \n"
    "Bound To      crn:v1:zantrel:public:iam-identity::a/acct-1::   \n"
    "Version       v-s-2   \n"
    "                 \n"
    "Name          x   \n"
    "Description      \n"
    "CRN           crn:v1:zantrel:public:iam-identity::a/acct-1::serviceid:s-3   \n"
    "Bound To      crn:v1:zantrel:public:iam-identity::a/acct-1::   \n"
    "Version       v-s-3   \n";

TEST_F(ServiceIDCommandsTest, ShowsEveryServiceIDOfANameOrTheirUUIDs) {
  auto details = Zt({"service-id", "twin"});
  EXPECT_EQ(details.exit_code, 0) << details.err;
  EXPECT_EQ(details.out, kTwinDetails);
  // The look-up is bound to the account's CRN, escaped in the query.
  EXPECT_EQ(platform_.Requests()[0].Query("boundTo"), kBoundTo);

  for (const char* flag : {"--uuid", "--uuid=true"}) {
    SCOPED_TRACE(flag);
    auto uuids = Zt({"service-id", "twin", flag});
    EXPECT_EQ(uuids.exit_code, 0);
    EXPECT_EQ(uuids.out, "s-2\ns-3\n");
  }
  // The case of a name counts, so Twin does not find twin.
  auto unknown = Zt({"service-id", "Twin"});
  EXPECT_EQ(unknown.exit_code, 1);
  EXPECT_EQ(unknown.out,
            "Getting service ID Twin as user@example.com...\nFAILED\n"
            "Cannot find service ID with name Twin\n\n");
}

}  // namespace
}  // namespace zt::commands::iam::testing
