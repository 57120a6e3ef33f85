/*
 * Runs service-ids as a table and as bare UUIDs, with the fixture's service IDs and with none.
 */
#include <gtest/gtest.h>

#include <string>

#include "commands/iam/service_id_fixture.h"

namespace zt::commands::iam::testing {
namespace {

constexpr const char* kListing =
    "Getting all services IDs bound to current account as user@example.com...\n";

TEST_F(ServiceIDCommandsTest, ListsAllPagesOrOnlyUUIDsWhenTheFlagIsGivenAtAll) {
  auto table = Zt({"service-ids"});
  EXPECT_EQ(table.out,
            std::string(kListing) +
                "OK\n"
                "UUID   Name    Created At              Last Updated            Description   \n"
                "s-1    robot   2026-01-02T03:04+0000   2026-01-03T03:04+0000   builds   \n"
                "s-2    twin    2026-01-02T03:04+0000   2026-01-03T03:04+0000      \n"
                "s-3    twin    2026-01-02T03:04+0000   2026-01-03T03:04+0000   second   \n");
  // The value false makes no difference; giving the flag is enough. Unlike with service-id --uuid,
  // the progress line stays, but OK is dropped.
  auto uuids = Zt({"service-ids", "--uuid=false"});
  EXPECT_EQ(uuids.out, std::string(kListing) + "s-1\ns-2\ns-3\n");

  // With nothing to list, the table gives way to a message, while --uuid leaves only the progress
  // line.
  ServeServiceIDs({});
  EXPECT_EQ(Zt({"service-ids"}).out, std::string(kListing) + "OK\nNo service ID found\n");
  EXPECT_EQ(Zt({"service-ids", "--uuid"}).out, kListing);
}

}  // namespace
}  // namespace zt::commands::iam::testing
