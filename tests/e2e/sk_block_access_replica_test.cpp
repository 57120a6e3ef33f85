// "zt sk block" access and replica commands through the built zt: the host order of an
// access change, the look-ups made before it, the access table, and the replica commands.
#include <gtest/gtest.h>

#include "e2e/sk_storage_fixture.h"

namespace zt::testing {
namespace {

// Drives block storage commands end to end against a fake infrastructure API. A test registers
// canned answers with Reply, runs the command through Sk, then compares exit code and output with
// the requests recorded in Wire() or api_.Calls(). Answers have to be in place before the command
// that asks for them, and a route given a list hands them out one per request, in order. The class
// adds nothing to StorageEndToEnd; it only gives these tests their own suite name.
class SkBlockAccessReplicaTest : public StorageEndToEnd {};

TEST_F(SkBlockAccessReplicaTest, AuthorizeLooksUpEveryAddressFirstAndSaysOneLinePerHost) {
  Reply("POST Skarneth_Network_Subnet_IpAddress/getByIpAddress", {{200, R"({"id":12})"}});
  // The answer is an empty list, so the per-host lines checked below can only come from the ids
  // the command sent, not from the reply.
  Reply("POST Skarneth_Network_Storage/100/allowAccessFromHostList", "[]");
  auto result = Sk("block", {"access-authorize", "100", "-v", "5", "--hardware-id", "7", "-d", "8",
                             "-i", "9", "-p", "10.0.0.12"});
  ASSERT_EQ(result.exit_code, 0) << result.err;
  EXPECT_EQ(result.out,
            "OK\n"
            "The virtual server 5 was authorized to access 100.\n"
            "The hardware server 7 was authorized to access 100.\n"
            "The hardware server 8 was authorized to access 100.\n"
            "The IP address 9 was authorized to access 100.\n"
            "The IP address 12 was authorized to access 100.\n");
  // Exactly two requests: the look-up of the one -p address, then a single change carrying all
  // five hosts. The assertion on the size also guards the indexing below.
  auto wire = Wire();
  ASSERT_EQ(wire.size(), 2u);
  EXPECT_NE(wire[0].find(R"(getByIpAddress.json?objectMask=mask[hardware,virtualGuest,subnet[id,)"),
            std::string::npos) << wire[0];
  EXPECT_NE(wire[0].find(R"({"parameters":["10.0.0.12"]})"), std::string::npos);
  // The request order differs from the printed one: hardware 7 and 8 come before virtual server 5,
  // while the output names 5 first. The outer array is the argument list and the inner one is the
  // hosts.
  EXPECT_EQ(wire[1],
            "POST Skarneth_Network_Storage/100/allowAccessFromHostList.json "
            R"({"parameters":[[{"id":7,"objectType":"Skarneth_Hardware"},{"id":8,"objectType":"Skarneth_Hardware"},)"
            R"({"id":5,"objectType":"Skarneth_Virtual_Guest"},{"id":9,"objectType":"Skarneth_Network_Subnet_IpAddress"},)"
            R"({"id":12,"objectType":"Skarneth_Network_Subnet_IpAddress"}]]})");
}

TEST_F(SkBlockAccessReplicaTest, AnAddressNotOnTheAccountStopsBeforeTheVolumeChanges) {
  struct Case {
    FakeResponse lookup;
    std::string err;
  };
  const std::string not_found =
      "IP address 10.9.9.9 is not found on your account.Please confirm IP and try again.\n";
  // In both cases the first address resolves to id 3 and only the second fails, so a command that
  // changed access address by address would already have sent a change for 10.0.0.3. A 404 and a
  // 200 without an id must end in the same message and exit code 2.
  const Case cases[] = {
      {{404, R"({"error":"No IP address","code":"Skarneth_Exception_ObjectNotFound"})"}, not_found},
      // A record without an id is not found either.
      {{200, R"({"ipAddress":"10.9.9.9"})"}, not_found},
  };
  for (const Case& c : cases) {
    Reply("POST Skarneth_Network_Subnet_IpAddress/getByIpAddress", {{200, R"({"id":3})"}, c.lookup});
    // Calls accumulate over the life of the fake, so the count of two below needs a clean start in
    // each case.
    api_.ClearCalls();
    auto result = Sk("block", {"access-revoke", "100", "-p", "10.0.0.3", "-p", "10.9.9.9"});
    EXPECT_EQ(result.exit_code, 2);
    EXPECT_TRUE(result.err.starts_with(not_found)) << result.err;
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(api_.Calls().size(), 2u) << "two look-ups, no storage call";
  }
}

TEST_F(SkBlockAccessReplicaTest, RevokeWithNoHostsSendsFourEmptyListsAndSaysOnlyOk) {
  Reply("POST Skarneth_Network_Storage/100/removeAccessFromHostList", "[]");
  auto result = Sk("block", {"access-revoke", "100"});
  ASSERT_EQ(result.exit_code, 0) << result.err;
  EXPECT_EQ(result.out, "OK\n");
  // With no host flags the request is still made, and its one argument is a single empty list.
  EXPECT_EQ(Wire(), std::vector<std::string>{
      R"(POST Skarneth_Network_Storage/100/removeAccessFromHostList.json {"parameters":[[]]})"});
}

TEST_F(SkBlockAccessReplicaTest, AccessListShowsCredentialedHostsInGroupOrder) {
  // The reply puts hardware first and virtual guests last, so the expected order cannot come from
  // the reply. Host 8 has no credential object and must be left out; subnet 4 has an empty one and
  // must stay, with dashes for user name and password.
  Reply("GET Skarneth_Network_Storage/100",
        R"({"allowedHardware":[{"id":7,"fullyQualifiedDomainName":"hw.example.com","primaryBackendIpAddress":"10.0.0.7",)"
        R"("allowedHost":{"name":"iqn.hw","credential":{"username":"u7","password":"p7"}}},)"
        R"({"id":8,"allowedHost":{"name":"iqn.none"}}],)"
        R"("allowedIpAddresses":[{"id":9,"ipAddress":"10.0.0.9","allowedHost":{"credential":{"username":"u9"}}}],)"
        R"("allowedSubnets":[{"id":4,"networkIdentifier":"10.1.0.0","allowedHost":{"name":"iqn.sn","credential":{}}}],)"
        R"("allowedVirtualGuests":[{"id":5,"fullyQualifiedDomainName":"vs.example.com",)"
        R"("allowedHost":{"name":"iqn.vs","credential":{"username":"u5","password":"p5"}}}]})");
  // --sortby and --columns are accepted and change nothing.
  auto result = Sk("block", {"access-list", "100", "--sortby", "name", "--columns", "id"});
  ASSERT_EQ(result.exit_code, 0) << result.err;
  EXPECT_EQ(result.out,
            "ID   name             type       private_ip_address   host_iqn   username   password   \n"
            "5    vs.example.com   VIRTUAL    -                    iqn.vs     u5         p5   \n"
            "7    hw.example.com   HARDWARE   10.0.0.7             iqn.hw     u7         p7   \n"
            "4    10.1.0.0         SUBNET     -                    iqn.sn     -          -   \n"
            "9    10.0.0.9         IP         10.0.0.9             -          u9         -   \n");
}

TEST_F(SkBlockAccessReplicaTest, PasswordIsSentAsTypedAndNeverTraced) {
  Reply("POST Skarneth_Network_Storage_Allowed_Host/3/setCredentialPassword", "true");
  zt_.SetEnv("ZANTREL_TRACE", "true");
  auto result = Sk("block", {"access-password", "3", "Sup3r-secret"});
  ASSERT_EQ(result.exit_code, 0) << result.err;
  // Searched for rather than compared whole, since tracing is on and may add text around it.
  EXPECT_NE(result.out.find("OK\nPassword is updated for host 3.\n"), std::string::npos) << result.out;
  // The trace is on and shows the placeholder in the password's place.
  EXPECT_NE((result.out + result.err).find("setCredentialPassword"), std::string::npos);
  EXPECT_NE((result.out + result.err).find("[PRIVATE DATA HIDDEN]"), std::string::npos);
  EXPECT_EQ(result.out.find("Sup3r-secret"), std::string::npos);
  EXPECT_EQ(result.err.find("Sup3r-secret"), std::string::npos);
  // The fake must still receive the real password: hiding applies to the trace, not to the request
  // body.
  EXPECT_EQ(api_.Calls()[0].request.body, R"({"parameters":["Sup3r-secret"]})");
  auto one = Sk("block", {"access-password", "3"});
  EXPECT_EQ(one.exit_code, 1);
  EXPECT_EQ(one.err, "Incorrect Usage: This command requires two arguments.\n");
}

TEST_F(SkBlockAccessReplicaTest, ReplicaOrderChecksItsFlagsInOrder) {
  struct Case {
    std::vector<std::string> flags;
    std::string err;
  };
  // Cases with two bad values pin the order of the checks. IOPS of 50 is both below 100 and no
  // multiple of 100, and the range is reported; 150 with tier 3 reports the tier, so the multiple
  // check comes after it. Schedule and OS names are case-sensitive: "daily" and "linux" are
  // refused.
  const Case cases[] = {
      {{"-s", "daily", "-d", "dal09"},
       "Incorrect Usage: [-s|--snapshot-schedule] is required, options are: HOURLY, DAILY, WEEKLY.\n"},
      {{"-s", "DAILY"}, "Incorrect Usage: [-d|--datacetner] is required.\n Run '"},
      {{"-s", "DAILY", "-d", "dal09", "-t", "3"},
       "Incorrect Usage: [-t|--tier] is optional, options are: 0.25,2,4,10.\n"},
      {{"-s", "DAILY", "-d", "dal09", "-i", "50"},
       "Incorrect Usage: -i|--iops must be between 100 and 6000, inclusive.\nRun '"},
      {{"-s", "DAILY", "-d", "dal09", "-i", "150", "-t", "3"},
       "Incorrect Usage: [-t|--tier] is optional, options are: 0.25,2,4,10.\n"},
      {{"-s", "DAILY", "-d", "dal09", "-i", "150"},
       "Incorrect Usage: -i|--iops must be a multiple of 100.\nRun '"},
      {{"-s", "DAILY", "-d", "dal09", "-o", "linux"},
       "Incorrect Usage: -o|--os-type is optional, options are: "
       "HYPER_V,LINUX,VMWARE,WINDOWS_2008,WINDOWS_GPT,WINDOWS,XEN.\n"},
  };
  for (const Case& c : cases) {
    std::vector<std::string> words = {"replica-order", "12", "-f"};
    words.insert(words.end(), c.flags.begin(), c.flags.end());
    auto result = Sk("block", words);
    EXPECT_EQ(result.exit_code, 1) << c.err;
    // Only the start is compared, because some expected texts stop just before the command that
    // the message goes on to name.
    EXPECT_TRUE(result.err.starts_with(c.err)) << result.err;
  }
  // Checked once after the loop: none of the refused orders sent a request, not even to read
  // volume 12.
  EXPECT_TRUE(api_.Calls().empty());
}

TEST_F(SkBlockAccessReplicaTest, ReplicaOrderSendsSixPricesAndTheOriginsSchedule) {
  // The origin supplies what the flags leave out: its OS type XEN, and the schedule ids from which
  // WEEKLY has to pick 51 rather than the daily 50.
  Reply("GET Skarneth_Network_Storage/12",
        R"({"id":12,"capacityGb":500,"snapshotCapacityGb":"10","storageTierLevel":"READHEAVY_TIER",)"
        R"("storageType":{"keyName":"ENDURANCE_BLOCK_STORAGE"},"osType":{"keyName":"XEN"},)"
        R"("schedules":[{"id":50,"type":{"keyname":"SNAPSHOT_DAILY"}},{"id":51,"type":{"keyname":"SNAPSHOT_WEEKLY"}}],)"
        R"("billingItem":{"activeChildren":[{"categoryCode":"storage_snapshot_space"}]}})");
  Reply("GET Skarneth_Product_Package/getAllObjects", Package());
  Reply("GET Skarneth_Location_Datacenter/getDatacenters", R"([{"id":1854895,"name":"dal09"}])");
  Reply("POST Skarneth_Product_Order/placeOrder", R"({"orderId":31,"placedOrder":{"items":[{"description":"replica"}]}})");
  // An endurance origin takes the given tier and drops the given IOPS.
  auto result = Sk("block", {"replica-order", "12", "-s", "WEEKLY", "-d", "dal09", "-t", "4",
                             "-i", "1000", "-f"});
  ASSERT_EQ(result.exit_code, 0) << result.err;
  EXPECT_EQ(result.out, "OK\nOrder 31 was placed.\n > replica\n\n");
  auto wire = Wire();
  ASSERT_EQ(wire.size(), 4u);
  EXPECT_EQ(wire[0],
            "GET Skarneth_Network_Storage/12.json?objectMask=mask[billingItem.activeChildren,"
            "snapshotCapacityGb,schedules,hourlySchedule,dailySchedule,weeklySchedule,"
            "storageType.keyName,iops,storageTierLevel,osType]");
  // Cuts the JSON body out of "POST path body". Searching from index 5 skips the space after POST,
  // at index 4, and finds the one after the path.
  auto order = nlohmann::json::parse(wire[3].substr(wire[3].find(' ', 5) + 1))["parameters"];
  std::vector<int> price_ids;
  for (const auto& price : order[0]["prices"]) price_ids.push_back(price["id"]);
  EXPECT_EQ(price_ids, (std::vector<int>{11, 22, 81, 121, 142, 151}));
  EXPECT_EQ(order[0]["originVolumeScheduleId"], 51);
  EXPECT_EQ(order[0]["originVolumeId"], 12);
  // The data center name dal09 is resolved to its id, which is sent as a string although the reply
  // holds a number.
  EXPECT_EQ(order[0]["location"], "1854895");
  EXPECT_EQ(order[0]["osFormatType"], (nlohmann::json{{"keyName", "XEN"}}));
  EXPECT_FALSE(order[0].contains("iops"));
  EXPECT_EQ(order[1], false);
}

TEST_F(SkBlockAccessReplicaTest, FailoverFailbackLocationsAndPartners) {
  Reply("POST Skarneth_Network_Storage/12/failoverToReplicant", "true");
  Reply("GET Skarneth_Network_Storage/12/failbackFromReplicant", "true");
  // Each of the two listings is queued with one row and then an empty list, so running the same
  // command twice covers first the table and then the message for no results.
  Reply("GET Skarneth_Network_Storage/12/getValidReplicationTargetDatacenterLocations",
        {{200, R"([{"id":3,"name":"dal10"}])"}, {200, "[]"}});
  Reply("GET Skarneth_Network_Storage/12/getReplicationPartners",
        {{200, R"([{"id":13,"username":"vol-r","capacityGb":20,"accountId":1}])"}, {200, "[]"}});
  EXPECT_EQ(Sk("block", {"replica-failover", "12", "13"}).out,
            "OK\nFailover of volume 12 to replica 13 is now in progress.\n");
  EXPECT_EQ(Sk("block", {"replica-failback", "12"}).out,
            "OK\nFailback of volume 12 is now in progress.\n");
  EXPECT_EQ(Sk("block", {"replica-locations", "12"}).out,
            "ID   Short Name   Long Name   \n3    dal10        -   \n");
  EXPECT_EQ(Sk("block", {"replica-locations", "12"}).out,
            "No data centers compatible for replication.\n");
  EXPECT_EQ(Sk("block", {"replica-partners", "12"}).out,
            "ID   User name   Account ID   Capacity (GB)   Hardware ID   Guest ID   Host ID   \n"
            "13   vol-r       1            20              -             -          -   \n");
  EXPECT_EQ(Sk("block", {"replica-partners", "12"}).out,
            "There are no replication partners for volume 12.\n\n");
  // Failover ran first, so it is entry 0; the replica's id travels in the body and the origin's in
  // the path.
  EXPECT_EQ(Wire()[0], R"(POST Skarneth_Network_Storage/12/failoverToReplicant.json {"parameters":[13]})");
}

}  // namespace
}  // namespace zt::testing
