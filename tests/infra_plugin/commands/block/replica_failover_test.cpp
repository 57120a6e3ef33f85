// "zt sk block replica-failover" through the built zt against the fake infrastructure API.
#include <gtest/gtest.h>

#include "infra_plugin/commands/block/access_replica_fixture.h"

namespace zt::testing {
namespace {

// Runs the four replica commands on volume 12 against one set of replies. The two listings run
// twice, once with a record and once with an empty list.
TEST_F(SkBlockAccessReplicaTest, FailoverFailbackLocationsAndPartners) {
  Reply("POST Skarneth_Network_Storage/12/failoverToReplicant", "true");
  Reply("GET Skarneth_Network_Storage/12/failbackFromReplicant", "true");
  // The replies are used up in order, so the first listing gets dal10 and the second gets the
  // empty list. Swapping the commands below would break the expectations.
  Reply("GET Skarneth_Network_Storage/12/getValidReplicationTargetDatacenterLocations",
        {{200, R"([{"id":3,"name":"dal10"}])"}, {200, "[]"}});
  Reply("GET Skarneth_Network_Storage/12/getReplicationPartners",
        {{200, R"([{"id":13,"username":"vol-r","capacityGb":20,"accountId":1}])"}, {200, "[]"}});
  EXPECT_EQ(Sk("block", {"replica-failover", "12", "13"}).out,
            "OK\nFailover of volume 12 to replica 13 is now in progress.\n");
  EXPECT_EQ(Sk("block", {"replica-failback", "12"}).out,
            "OK\nFailback of volume 12 is now in progress.\n");
  // The record has no long name, so that column shows "-".
  EXPECT_EQ(Sk("block", {"replica-locations", "12"}).out,
            "ID   Short Name   Long Name   \n3    dal10        -   \n");
  EXPECT_EQ(Sk("block", {"replica-locations", "12"}).out,
            "No data centers compatible for replication.\n");
  EXPECT_EQ(Sk("block", {"replica-partners", "12"}).out,
            "ID   User name   Account ID   Capacity (GB)   Hardware ID   Guest ID   Host ID   \n"
            "13   vol-r       1            20              -             -          -   \n");
  // The message for no partners ends with a blank line, while the one for no locations does not.
  EXPECT_EQ(Sk("block", {"replica-partners", "12"}).out,
            "There are no replication partners for volume 12.\n\n");
  // Failover was the first command, so it is entry 0. The volume id is in the path and the replica
  // id is the parameter.
  EXPECT_EQ(Wire()[0],
            R"(POST Skarneth_Network_Storage/12/failoverToReplicant.json {"parameters":[13]})");
}

}  // namespace
}  // namespace zt::testing
