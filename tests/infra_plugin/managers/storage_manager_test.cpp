// The storage manager against the fake infrastructure API: the request each operation
// sends (id, mask, filter, arguments) and the manager's own refusals, which send nothing.
#include "infra_plugin/managers/storage_manager.h"

#include <gtest/gtest.h>

#include <map>

#include "infra_api/session/session_fixture.h"
#include "infra_plugin/i18n/i18n.h"
#include "infra_plugin/managers/storage_orders.h"
#include "support/infra_calls.h"

namespace zt::infra_plugin::managers {
namespace {

using zt::testing::FakeResponse;
using zt::testing::InfraCall;

// Each test runs the real manager over a session whose calls are answered from replies_, keyed by
// verb and path. A test fills in just the replies it cares about and then inspects the recorded
// calls, which pile up until ClearCalls.
class StorageManagerTest : public infra_api::session::SessionTest {
 protected:
  StorageManagerTest() : session_(RestSession()), manager_(session_) {
    i18n::SetTranslate(*i18n::InitWithLocale("en_US"));
    api_.AnswerAll([this](const InfraCall& call) {
      // Cuts the path down to the part from the service name on, so the keys need not repeat the
      // /rest/v3.1/ prefix.
      std::string path = call.request.path.substr(call.request.path.find("Skarneth_"));
      // The 5 characters dropped are ".json". A GET of /rest/v3.1/Skarneth_Network_Storage/5.json
      // is thus looked up as "GET Skarneth_Network_Storage/5". The query is not part of the key.
      std::string key = call.request.method + " " + path.substr(0, path.size() - 5);
      auto found = replies_.find(key);
      if (found != replies_.end()) return found->second;
      // Objects for reads, true for the methods that answer a boolean.
      return FakeResponse{200, call.request.method == "GET" ? "{}" : "true"};
    });
  }

  // The one call as "VERB path?query body".
  std::string OnlyCall() const {
    // A non-fatal check, since ASSERT macros return without a value and cannot be used in a
    // function that returns a string. The next line therefore has to guard against an empty list
    // before back() is used.
    EXPECT_EQ(api_.Calls().size(), 1u);
    if (api_.Calls().empty()) return "";
    const auto request = api_.Calls().back().request;
    std::string line = request.method + " " + request.path;
    // The query is appended as it was sent, still percent-encoded, unlike the decoded values that
    // Filter and Mask give.
    if (!request.query.empty()) line += "?" + request.query;
    if (!request.body.empty()) line += " " + request.body;
    return line;
  }
  // Reads the latest call, so at least one must have been made before this or Mask is used.
  std::string Filter() const {
    return api_.Calls().back().request.Query("objectFilter");
  }  // a copy
  std::string Mask() const { return api_.Calls().back().request.Query("objectMask"); }

  infra_api::session::Session session_;
  storageManager manager_;
  std::map<std::string, FakeResponse> replies_;
};

// For dal09 the first entry with that name has no id and is passed over, which gives 9. DAL09
// gives 7, and Dal09 matches neither spelling although the reply holds both: the manager compares
// names itself and does not rely on the server's filter.
TEST_F(StorageManagerTest, FindsTheLocationIdByTheExactShortName) {
  replies_["GET Skarneth_Location_Datacenter/getDatacenters"] = {
      200, R"([{"name":"dal09"},{"id":5},{"id":7,"name":"DAL09"},{"id":9,"name":"dal09"}])"};
  struct Case {
    std::string name;
    std::optional<std::int64_t> id;
  };
  for (const Case& c : {Case{"dal09", 9}, Case{"DAL09", 7}, Case{"Dal09", std::nullopt}}) {
    api_.ClearCalls();
    auto id = GetLocationId(manager_.LocationService, c.name);
    // The request goes out even for the name that is refused, because the refusal is decided from
    // the reply.
    ASSERT_EQ(api_.Calls().size(), 1u);
    EXPECT_EQ(Mask(), "mask[longName,id,name]");
    EXPECT_EQ(Filter(), R"({"name":{"operation":")" + c.name + R"("}})");
    if (c.id) {
      ASSERT_TRUE(id) << c.name;
      EXPECT_EQ(*id, *c.id);
    } else {
      ASSERT_FALSE(id);
      EXPECT_EQ(id.error().message(), "Invalid datacenter name specified.");
    }
  }
  // The members keep their empty options for the next call.
  EXPECT_TRUE(manager_.LocationService.Options.Mask.empty());
  EXPECT_TRUE(manager_.LocationService.Options.Filter.empty());
}

// A failed call must surface as itself. Reporting it as an invalid datacenter name would send the
// user looking in the wrong place.
TEST_F(StorageManagerTest, HandsBackTheLocationCallsOwnError) {
  replies_["GET Skarneth_Location_Datacenter/getDatacenters"] = {
      500, R"({"error":"down","code":"Skarneth_Exception_Public"})"};
  auto id = GetLocationId(manager_.LocationService, "dal09");
  ASSERT_FALSE(id);
  EXPECT_NE(id.error().message().find("down"), std::string::npos);
}

// Each row pins the whole filter text, including its keys in alphabetical order. Order 0 means no
// order filter, while -5 is sent as given. Without a storage type the filter is a pattern such as
// "*= BLOCK_STORAGE"; with one it is the upper-cased exact name, so "Endurance" becomes
// ENDURANCE_FILE_STORAGE. File volumes also carry the "!= *NAS" condition in every row.
TEST_F(StorageManagerTest, ListsVolumesWithTheFilterOfTheirType) {
  struct Case {
    std::string type, datacenter, username, storage_type;
    std::int64_t order;
    std::string method, filter;
  };
  const Case cases[] = {
      {"block", "", "", "", 0, "getIscsiNetworkStorage",
       R"({"iscsiNetworkStorage":{"storageType":{"keyName":{"operation":"*= BLOCK_STORAGE"}}}})"},
      {"block", "", "", "performance", 0, "getIscsiNetworkStorage",
       R"({"iscsiNetworkStorage":{"storageType":{"keyName":{"operation":"PERFORMANCE_BLOCK_STORAGE"}}}})"},
      {"block", "dal09", "u1", "endurance", -5, "getIscsiNetworkStorage",
       R"({"iscsiNetworkStorage":{"billingItem":{"orderItem":{"order":{"id":{"operation":-5}}}},)"
       R"("serviceResource":{"datacenter":{"name":{"operation":"dal09"}}},)"
       R"("storageType":{"keyName":{"operation":"ENDURANCE_BLOCK_STORAGE"}},)"
       R"("username":{"operation":"u1"}}})"},
      {"file", "", "", "", 0, "getNasNetworkStorage",
       R"({"nasNetworkStorage":{"serviceResource":{"type":{"type":{"operation":"!= *NAS"}}},)"
       R"("storageType":{"keyName":{"operation":"*= FILE_STORAGE"}}}})"},
      {"file", "", "", "Endurance", 3, "getNasNetworkStorage",
       R"({"nasNetworkStorage":{"billingItem":{"orderItem":{"order":{"id":{"operation":3}}}},)"
       R"("serviceResource":{"type":{"type":{"operation":"!= *NAS"}}},)"
       R"("storageType":{"keyName":{"operation":"ENDURANCE_FILE_STORAGE"}}}})"},
  };
  for (const Case& c : cases) {
    api_.ClearCalls();
    // The list is registered under the expected method alone. A call to another method would get
    // the default object instead of two volumes.
    replies_["GET Skarneth_Account/" + c.method] = {200, R"([{"id":1},{"id":2}])"};
    auto volumes = manager_.ListVolumes(c.type, c.datacenter, c.username, c.storage_type, c.order);
    ASSERT_TRUE(volumes) << volumes.error().message();
    EXPECT_EQ(volumes->size(), 2u);
    ASSERT_EQ(api_.Calls().size(), 1u);
    EXPECT_NE(api_.Calls()[0].request.path.find(c.method), std::string::npos);
    EXPECT_EQ(Filter(), c.filter) << c.type << " " << c.storage_type;
  }
  // Checked after the loop, so this looks at the mask of the last row, a file listing.
  EXPECT_EQ(Mask(),
            "mask[id,username,capacityGb,bytesUsed,serviceResource.datacenter.name,"
            "serviceResourceBackendIpAddress,activeTransactionCount,fileNetworkMountAddress,"
            "storageType.keyName]");
}

// The type is matched with its case, so "Block" is unknown. GetVolumeDetails needs the type just
// to choose a default mask, which is why the last call, with a mask given, goes through.
TEST_F(StorageManagerTest, RefusesAnUnknownVolumeTypeBeforeAnyRequest) {
  auto volumes = manager_.ListVolumes("Block", "", "", "", 0);
  ASSERT_FALSE(volumes);
  EXPECT_EQ(volumes.error().message(), "Invalid volume type");
  auto volume = manager_.GetVolumeDetails("Block", 5, "");
  ASSERT_FALSE(volume);
  EXPECT_EQ(volume.error().message(), "Invalid volume type");
  EXPECT_TRUE(api_.Calls().empty());
  // A mask of the caller's own is sent whatever the type.
  ASSERT_TRUE(manager_.GetVolumeDetails("Block", 5, "id"));
  // Also proves that the two refusals sent nothing, since the calls were not cleared in between.
  // The caller's mask travels as plain "id", without a mask[...] wrapper.
  EXPECT_EQ(OnlyCall(), "GET /rest/v3.1/Skarneth_Network_Storage/5.json?objectMask=id");
}

TEST_F(StorageManagerTest, ReadsAVolumeWithTheDefaultMaskOfItsType) {
  for (std::string type : {"block", "file"}) {
    api_.ClearCalls();
    ASSERT_TRUE(manager_.GetVolumeDetails(type, 5, ""));
    std::string mask = Mask();
    // The mask is long, so its length stands in for the full text: 497 or 531 characters of fields
    // plus 6 for "mask[" and "]", that is 503 for block and 537 for file. Adding or removing a
    // field means updating these numbers.
    EXPECT_EQ(mask.size(), (type == "block" ? 497u : 531u) + 6) << mask;
    EXPECT_TRUE(mask.ends_with("replicationSchedule.type.keyname]]"));
    // The mount address is asked for on file volumes and must be absent from the block mask.
    EXPECT_EQ(mask.find("fileNetworkMountAddress") != std::string::npos, type == "file");
  }
}

// The host lists are joined into a single array in argument order, each entry tagged with its
// object type. The empty third list adds nothing, so hosts 1, 2, 3 and 4 follow one another
// directly.
TEST_F(StorageManagerTest, SendsTheHostsInTheirFixedOrder) {
  // These two methods answer a list, so the fixture's default of true for a POST would not fit.
  replies_["POST Skarneth_Network_Storage/7/allowAccessFromHostList"] = {200, "[]"};
  replies_["POST Skarneth_Network_Storage/7/removeAccessFromHostList"] = {200, "[]"};
  ASSERT_TRUE(manager_.AuthorizeHostToVolume(7, {1}, {2, 3}, {}, {4}));
  EXPECT_EQ(OnlyCall(),
            "POST /rest/v3.1/Skarneth_Network_Storage/7/allowAccessFromHostList.json "
            R"({"parameters":[[{"id":1,"objectType":"Skarneth_Hardware"},)"
            R"({"id":2,"objectType":"Skarneth_Virtual_Guest"},)"
            R"({"id":3,"objectType":"Skarneth_Virtual_Guest"},)"
            R"({"id":4,"objectType":"Skarneth_Network_Subnet"}]]})");
  // With no hosts at all the request is still sent, carrying one parameter that is an empty array.
  // The manager does not treat it as a refusal or a no-op.
  api_.ClearCalls();
  ASSERT_TRUE(manager_.DeauthorizeHostToVolume(7, {}, {}, {}, {}));
  EXPECT_EQ(OnlyCall(),
            "POST /rest/v3.1/Skarneth_Network_Storage/7/removeAccessFromHostList.json "
            R"({"parameters":[[]]})");
}

// Empty and zero arguments must stay in the parameter list. Parameters are positional, so dropping
// the empty note or one of the schedule's zeros would shift what follows.
TEST_F(StorageManagerTest, SendsEveryArgumentOfTheOneRequestOperations) {
  struct Case {
    std::string name;
    // Returning bool lets operations with different result types share one table; the calls run
    // later, in the loop, after the recorded calls are cleared.
    std::function<bool()> call;
    std::string wire;
  };
  const std::string base = "/rest/v3.1/Skarneth_Network_Storage/";
  // A snapshot comes back as an object, so it needs a reply of its own instead of the default
  // true.
  replies_["POST Skarneth_Network_Storage/4/createSnapshot"] = {200, R"({"id":40})"};
  const Case cases[] = {
      {"empty note", [&] { return manager_.CreateSnapshot(4, "").has_value(); },
       "POST " + base + R"(4/createSnapshot.json {"parameters":[""]})"},
      {"schedule",
       [&] { return manager_.EnableSnapshot(4, "DAILY", 0, 0, 0, "SUNDAY").has_value(); },
       "POST " + base + R"(4/enableSnapshots.json {"parameters":["DAILY",0,0,0,"SUNDAY"]})"},
      {"delete", [&] { return manager_.DeleteSnapshot(9).has_value(); },
       "DELETE " + base + "9.json"},
      {"access", [&] { return manager_.GetVolumeAccessList(4).has_value(); },
       "GET " + base +
           "4.json?objectMask=mask%5Bid%2CallowedVirtualGuests.allowedHost.credential%"
           "2CallowedHardware.allowedHost.credential%2CallowedSubnets.allowedHost.credential%"
           "2CallowedIpAddresses.allowedHost.credential%5D"},
      {"failover", [&] { return manager_.FailOverToReplicant(4, 8).has_value(); },
       "POST " + base + R"(4/failoverToReplicant.json {"parameters":[8]})"},
      {"password", [&] { return manager_.SetCredentialPassword(3, "s3cret").has_value(); },
       R"(POST /rest/v3.1/Skarneth_Network_Storage_Allowed_Host/3/setCredentialPassword.json {"parameters":["s3cret"]})"},
  };
  for (const Case& c : cases) {
    api_.ClearCalls();
    EXPECT_TRUE(c.call()) << c.name;
    EXPECT_EQ(OnlyCall(), c.wire) << c.name;
  }
  // The password has to appear in the request body, as the last row demands, but must not reach
  // the log.
  EXPECT_EQ(log_.find("s3cret"), std::string::npos);
}

// Cancelling takes two steps: read the volume for its billing item id, then cancel that item. The
// volume's own id, 5, is never used for the cancellation; 77 is.
TEST_F(StorageManagerTest, CancelsTheVolumesBillingItemOrRefusesWithoutOne) {
  replies_["GET Skarneth_Network_Storage/5"] = {200, R"({"id":5})"};
  auto refused = manager_.CancelVolume("block", 5, "why", true);
  ASSERT_FALSE(refused);
  EXPECT_EQ(refused.error().message(), "No billing item is found to cancel.");
  // The single call is the read. Without a billing item the second step is not attempted.
  EXPECT_EQ(api_.Calls().size(), 1u);

  replies_["GET Skarneth_Network_Storage/5"] = {200, R"({"id":5,"billingItem":{"id":77}})"};
  api_.ClearCalls();
  ASSERT_TRUE(manager_.CancelVolume("file", 5, "", false));
  ASSERT_EQ(api_.Calls().size(), 2u);
  EXPECT_EQ(api_.Calls()[0].request.Query("objectMask"), "mask[id,billingItem.id]");
  const auto cancel = api_.Calls()[1].request;
  EXPECT_EQ(cancel.path, "/rest/v3.1/Skarneth_Billing_Item/77/cancelItem.json");
  // The first parameter is the immediate flag passed in and the third is the reason. The second is
  // true here and in the snapshot space test as well, whatever the flag.
  EXPECT_EQ(cancel.body, R"({"parameters":[false,true,"",""]})");
}

// Children are searched by category code, so id 1 is passed over and 2 is taken before 3. A
// missing code, an id of 0 and a missing billing item all end in the same refusal.
TEST_F(StorageManagerTest, CancelsTheFirstSnapshotSpaceChild) {
  struct Case {
    std::string volume;
    // Holds the path of the cancelled item; nullopt means the operation must be refused after the
    // read.
    std::optional<std::string> cancelled;
  };
  const Case cases[] = {
      {R"({"billingItem":{"activeChildren":[{"id":1,"categoryCode":"storage_block"},)"
       R"({"id":2,"categoryCode":"storage_snapshot_space"},{"id":3,"categoryCode":"storage_snapshot_space"}]}})",
       "/rest/v3.1/Skarneth_Billing_Item/2/cancelItem.json"},
      {R"({"billingItem":{"activeChildren":[{"id":1}]}})", std::nullopt},
      {R"({"billingItem":{"activeChildren":[{"id":0,"categoryCode":"storage_snapshot_space"}]}})",
       std::nullopt},
      {R"({"id":4})", std::nullopt},
  };
  for (const Case& c : cases) {
    replies_["GET Skarneth_Network_Storage/4"] = {200, c.volume};
    api_.ClearCalls();
    auto status = manager_.CancelSnapshotSpace("block", 4, "gone", true);
    EXPECT_EQ(api_.Calls()[0].request.Query("objectMask"), "mask[id,billingItem.activeChildren]");
    if (c.cancelled) {
      ASSERT_TRUE(status) << status.error().message();
      ASSERT_EQ(api_.Calls().size(), 2u);
      EXPECT_EQ(api_.Calls()[1].request.path, *c.cancelled);
      EXPECT_EQ(api_.Calls()[1].request.body, R"({"parameters":[true,true,"gone",""]})");
    } else {
      ASSERT_FALSE(status) << c.volume;
      EXPECT_EQ(status.error().message(), "No snapshot space found to cancel.");
      EXPECT_EQ(api_.Calls().size(), 1u);
    }
  }
}

// Byte order puts upper case first: 'D' is 0x44 and 'a' is 0x61, so Dal10 precedes ams01. The
// entry without a name is left out.
TEST_F(StorageManagerTest, NamesTheDataCentersInByteOrder) {
  replies_["GET Skarneth_Location_Datacenter/getDatacenters"] = {
      200, R"([{"name":"dal09"},{"id":3},{"name":"Dal10"},{"name":"ams01"}])"};
  auto names = manager_.GetAllDatacenters();
  ASSERT_TRUE(names);
  EXPECT_EQ(*names, (std::vector<std::string>{"Dal10", "ams01", "dal09"}));
  // The line has no question mark, so this listing sends neither mask nor filter, unlike
  // GetLocationId on the same method.
  EXPECT_EQ(OnlyCall(), "GET /rest/v3.1/Skarneth_Location_Datacenter/getDatacenters.json");
}

}  // namespace
}  // namespace zt::infra_plugin::managers
