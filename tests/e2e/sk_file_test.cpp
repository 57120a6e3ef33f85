// "zt sk file" through the built zt: the same command lines under "sk block" and "sk file",
// which share one implementation per command, show each difference of the two tables; and
// what only file volumes have (the mount address, the subnet hosts, the "!= *NAS" filter).
#include <gtest/gtest.h>

#include "e2e/sk_storage_fixture.h"

namespace zt::testing {
namespace {

// Runs storage commands through the built zt and compares output, exit codes and requests with
// those expected for file volumes, in places next to the same command line under "sk block". Sk
// takes the namespace word and the rest of the line, so one list of words can serve both. Replies
// are registered before a run, and the request log keeps growing within a test, which is why
// checks after several runs look at its last entry.
class SkFileTest : public StorageEndToEnd {};

TEST_F(SkFileTest, TheSameCommandLinesUnderBlockAndFile) {
  // Both namespaces get the same words and the same replies, so whatever differs in the results
  // comes from the commands themselves.
  Reply("GET Skarneth_Network_Storage/0", {{404, R"({"error":"gone","code":"Skarneth_Exception_ObjectNotFound"})"}});
  Reply("GET Skarneth_Location_Datacenter/getDatacenters", "[]");
  // The expected errors are prefixes, and file_out may stand anywhere in the output. An empty
  // string therefore matches anything: such a case checks the exit code alone. The last two fields
  // have defaults, so most rows can leave them out.
  struct Case {
    std::vector<std::string> words;
    int block_code;
    std::string block_err;  // the start of standard error
    int file_code;
    std::string file_err;
    std::vector<std::string> block_only_flags = {};
    std::string file_out = "";  // found in standard output
  };
  // A row reads: the words, block's exit code and error, file's exit code and error, then flags
  // for block alone and text in file's standard output. In the empty data center case "-o LINUX"
  // is needed for block only, as it would otherwise stop at the missing OS type and not reach the
  // data center. The unregistered commands report on standard output, so their rows have an empty
  // file error and fill the last field.
  const Case cases[] = {
      // File ids are only parsed: 0 reaches the manager, whose not-found ends with 0.
      {{"volume-cancel", "0", "-f"}, 1, "Incorrect Usage: The volume ID has to be a positive integer.\n",
       0, "Unable to find volume with ID 0.\n"},
      // Block passes an empty data center on; file refuses it.
      {{"volume-order", "-t", "performance", "-s", "20", "-i", "100", "-d", "", "-f"},
       2, "Failed to order block volume.Please verify your options and try again.\nInvalid datacenter name",
       1, "Incorrect Usage: -d|--datacenter is required.\nRun '", {"-o", "LINUX"}},
      // Block checks the OS type before the data center; file has no OS type step.
      {{"volume-order", "-t", "performance", "-s", "20"}, 1, "Incorrect Usage: -o|--os-type is required",
       1, "Incorrect Usage: -d|--datacenter is required.\nRun '"},
      // lunId is a block column, mount_addr a file one.
      {{"volume-list", "--columns", "lunId"}, 0, "", 1, "Incorrect Usage: --columns 'lunId' is not supported.\n"},
      {{"volume-list", "--sortby", "mount_addr"}, 1, "Incorrect Usage: --sortby 'mount_addr' is not supported.\n", 0, ""},
      // Subnets are file hosts only: block does not know the flag.
      {{"access-authorize", "5", "--subnet-id", "4"}, 1, "", 0, ""},
      // The texts name their namespace.
      {{"snapshot-order", "5", "-f"}, 1, "Incorrect Usage: [-s|--size] is required.\nRun '", 1,
       "Incorrect Usage: [-s|--size] is required.\nRun '"},
      {{"replica-order", "5", "-s", "DAILY"}, 1, "Incorrect Usage: [-d|--datacetner] is required.\n Run '", 1,
       "Incorrect Usage: [-d|--datacetner] is required.\n Run '"},
      // Block-only commands name no file command.
      {{"access-password", "3", "pw"}, 2, "Failed to set password for host 3.\n", 2, "", {},
       "'access-password' is not a registered command."},
      {{"volume-set-lun-id", "3", "7"}, 2, "Failed to set LUN ID for volume 3.\n", 2, "", {},
       "'volume-set-lun-id' is not a registered command."},
  };
  // These serve the rows that have to succeed: one volume listing for each namespace, and the file
  // authorization of subnet 4 on volume 5. They only have to be in place before the loop starts.
  Reply("GET Skarneth_Account/getIscsiNetworkStorage", "[]");
  Reply("GET Skarneth_Account/getNasNetworkStorage", "[]");
  Reply("POST Skarneth_Network_Storage/5/allowAccessFromHostList", "[]");
  for (const Case& c : cases) {
    // The extra flags go into a copy, so the file run below still gets the plain words.
    std::vector<std::string> block_words = c.words;
    block_words.insert(block_words.end(), c.block_only_flags.begin(), c.block_only_flags.end());
    auto block = Sk("block", block_words);
    auto file = Sk("file", c.words);
    EXPECT_EQ(block.exit_code, c.block_code) << c.words[0] << " block: " << block.err;
    EXPECT_TRUE(block.err.starts_with(c.block_err)) << c.words[0] << " block: " << block.err;
    EXPECT_EQ(file.exit_code, c.file_code) << c.words[0] << " file: " << file.err;
    EXPECT_TRUE(file.err.starts_with(c.file_err)) << c.words[0] << " file: " << file.err;
    EXPECT_NE(file.out.find(c.file_out), std::string::npos) << c.words[0] << " file: " << file.out;
  }
  // The namespace word in the hints of the two-line texts.
  EXPECT_TRUE(Sk("file", {"snapshot-order", "5"}).err.ends_with(" sk file volume-options' to get available options.\n"));
  // The table compares only the start of the error, up to "Run '", because the hint goes on with
  // the program and the namespace. The end of the text is checked here, once for each namespace.
  EXPECT_TRUE(Sk("block", {"snapshot-order", "5"}).err.ends_with(" sk block volume-options' to get available options.\n"));
}

TEST_F(SkFileTest, UpgradeIsGivenForBlockAndAValueForFile) {
  Reply("GET Skarneth_Product_Package/getAllObjects", Package());
  // One stored volume answers both runs, so the storage type in it can't be the reason for the
  // different orders.
  Reply("GET Skarneth_Network_Storage/5",
        R"({"serviceResource":{"datacenter":{"id":3}},"billingItem":{"categoryCode":"storage_service_enterprise"},)"
        R"("iops":"1000","storageType":{"keyName":"PERFORMANCE_FILE_STORAGE"}})");
  Reply("POST Skarneth_Product_Order/placeOrder", R"({"orderId":1})");
  // The loop variable is a std::string so that the comparison with "block" below compares text; as
  // a plain literal it would compare pointers.
  for (const std::string space : {"block", "file"}) {
    // "-u=false" separates the two readings: block asks only whether the flag was given and so
    // orders an upgrade, while file reads its value, false, and orders none.
    auto result = Sk(space, {"snapshot-order", "5", "-s", "10", "-u=false", "-f"});
    ASSERT_EQ(result.exit_code, 0) << space << result.err;
    // The order is the last request of the run, and an upgrade is told by the container type named
    // in its body.
    const bool upgrade = api_.Calls().back().request.body.find("SnapshotSpace_Upgrade") != std::string::npos;
    EXPECT_EQ(upgrade, space == "block") << space;
  }
}

TEST_F(SkFileTest, ListShowsTheMountAddressLastAndAlwaysFiltersOutNas) {
  // The volume has no backend address, so that cell shows a dash. The used bytes arrive as a
  // string and print like a number.
  Reply("GET Skarneth_Account/getNasNetworkStorage",
        R"([{"id":4,"username":"fs-a","capacityGb":20,"bytesUsed":"7","fileNetworkMountAddress":"fs.example.com:/a",)"
        R"("serviceResource":{"datacenter":{"name":"dal09"}},"storageType":{"keyName":"ENDURANCE_FILE_STORAGE"},)"
        R"("activeTransactionCount":1}])");
  // created_by is not one of the default columns. Asking for it adds it after them and does not
  // replace them, so mount_addr is last of the defaults and not of the table.
  auto result = Sk("file", {"volume-list", "--columns", "created_by"});
  ASSERT_EQ(result.exit_code, 0) << result.err;
  // The created_by cell is empty and not a dash, unlike ip_addr: the last row ends in six blanks,
  // three after the mount address and three after the empty cell. The storage type prints in lower
  // case.
  EXPECT_EQ(result.out,
            "id   username   datacenter   storage_type             capacity_gb   bytes_used   ip_addr   "
            "active_transactions   mount_addr          created_by   \n"
            "4    fs-a       dal09        endurance_file_storage   20            7            -         "
            "1                     fs.example.com:/a      \n");
  // Both filters are sent although no filter flag was given: one leaves out the types that end in
  // NAS, the other keeps key names that end in FILE_STORAGE. The mask asks for nothing that
  // belongs to created_by.
  EXPECT_EQ(Wire(), std::vector<std::string>{
      "GET Skarneth_Account/getNasNetworkStorage.json?objectMask=mask[id,username,capacityGb,"
      "bytesUsed,serviceResource.datacenter.name,serviceResourceBackendIpAddress,"
      "activeTransactionCount,fileNetworkMountAddress,storageType.keyName]&objectFilter="
      R"({"nasNetworkStorage":{"serviceResource":{"type":{"type":{"operation":"!= *NAS"}}},)"
      R"("storageType":{"keyName":{"operation":"*= FILE_STORAGE"}}}})"});
}

TEST_F(SkFileTest, DetailShowsTheMountAddressAndNoLunId) {
  // The reply includes a lunId on purpose: file must not show a row for it even when the API sends
  // one.
  Reply("GET Skarneth_Network_Storage/-5",
        R"({"id":-5,"username":"fs-a","capacityGb":20,"lunId":"2","fileNetworkMountAddress":"fs.example.com:/a",)"
        R"("serviceResourceBackendIpAddress":"10.0.0.1","storageType":{"keyName":"PERFORMANCE_FILE_STORAGE"},)"
        R"("iops":"100","replicationPartnerCount":0,"activeTransactionCount":0})");
  // File accepts any ID that parses, so -5 goes into the path as it is; "--" keeps it from being
  // read as a flag.
  auto result = Sk("file", {"volume-detail", "--", "-5"});
  ASSERT_EQ(result.exit_code, 0) << result.err;
  EXPECT_EQ(result.out,
            "Name                       Value   \n"
            "ID                         -5   \n"
            "User name                  fs-a   \n"
            "Type                       performance_file_storage   \n"
            "Capacity (GB)              20   \n"
            "IOPs                       100   \n"
            "Target IP                  10.0.0.1   \n"
            "Mount Address              fs.example.com:/a   \n"
            "# of Active Transactions   0   \n"
            "Replicant Count            0   \n");
  // The mask is searched as well, since the fake sends the mount address whether or not it was
  // asked for.
  EXPECT_NE(Wire()[0].find("fileNetworkMountAddress,storageTierLevel"), std::string::npos);
}

TEST_F(SkFileTest, AccessSendsTheSubnetsLastAndSaysThemLast) {
  Reply("POST Skarneth_Network_Subnet_IpAddress/getByIpAddress", R"({"id":12})");
  Reply("POST Skarneth_Network_Storage/100/removeAccessFromHostList", "[]");
  // The flags are given in neither the order of the messages nor that of the request, and subnet 4
  // is given twice.
  auto result = Sk("file", {"access-revoke", "100", "-s", "4", "-p", "10.0.0.12", "-d", "1",
                            "-v", "2", "-s", "4"});
  ASSERT_EQ(result.exit_code, 0) << result.err;
  // Lines are grouped by kind and not by flag order: virtual servers, hardware, IP addresses,
  // subnets. The repeated subnet is not merged, so it gets two lines.
  EXPECT_EQ(result.out,
            "OK\n"
            "Access to 100 was revoked for virtual server 2.\n"
            "Access to 100 was revoked for hardware server 1.\n"
            "Access to 100 was revoked for IP address 12.\n"
            "Access to 100 was revoked for subnet 4.\n"
            "Access to 100 was revoked for subnet 4.\n");
  // The request has its own order, with hardware before virtual servers, unlike the messages.
  // Subnets close both, and the repeated one is sent twice.
  EXPECT_EQ(Wire().back(),
            "POST Skarneth_Network_Storage/100/removeAccessFromHostList.json "
            R"({"parameters":[[{"id":1,"objectType":"Skarneth_Hardware"},{"id":2,"objectType":"Skarneth_Virtual_Guest"},)"
            R"({"id":12,"objectType":"Skarneth_Network_Subnet_IpAddress"},{"id":4,"objectType":"Skarneth_Network_Subnet"},)"
            R"({"id":4,"objectType":"Skarneth_Network_Subnet"}]]})");
}

TEST_F(SkFileTest, OrdersSendNoOsTypeAndTheFileCategory) {
  Reply("GET Skarneth_Location_Datacenter/getDatacenters", R"([{"id":1854895,"name":"dal09"}])");
  Reply("GET Skarneth_Product_Package/getAllObjects", Package());
  Reply("POST Skarneth_Product_Order/placeOrder", R"({"orderId":88})");
  // No OS type is given, and "-f" skips the question, so the run needs no input.
  auto result = Sk("file", {"volume-order", "-t", "endurance", "-s", "500", "-e", "2", "-d", "dal09", "-f"});
  ASSERT_EQ(result.exit_code, 0) << result.err;
  // The order number 88 comes from the placeOrder reply and is put into the command the user is
  // told to run next.
  EXPECT_TRUE(result.out.ends_with(" sk file volume-list --order 88' to find this file volume after it is ready.\n"))
      << result.out;
  const std::string order = api_.Calls().back().request.body;
  // These two fields must be missing altogether: file volumes have no OS format, and this
  // endurance order is given by its tier, 2, and not by an IOPS number.
  EXPECT_EQ(order.find("osFormatType"), std::string::npos) << order;
  EXPECT_EQ(order.find("iops"), std::string::npos);
  EXPECT_NE(order.find(R"("id":31})"), std::string::npos) << "the storage_file price";
}

TEST_F(SkFileTest, EnableSendsSundayAndOptionsHaveNoOsTypeRow) {
  Reply("POST Skarneth_Network_Storage/0/enableSnapshots", "true");
  // Only the schedule and the count are given, and volume 0 is accepted because file IDs are only
  // parsed.
  auto enabled = Sk("file", {"snapshot-enable", "0", "-s", "DAILY", "-c", "2"});
  ASSERT_EQ(enabled.exit_code, 0) << enabled.err;
  // The count goes out as a number. The two zeros and "SUNDAY" are filled in by the command, even
  // though a daily schedule needs no weekday. This has to be read before the next run adds its own
  // requests.
  EXPECT_EQ(api_.Calls().back().request.body, R"({"parameters":["DAILY",2,0,0,"SUNDAY"]})");
  Reply("GET Skarneth_Location_Datacenter/getDatacenters", R"([{"name":"dal09"}])");
  auto options = Sk("file", {"volume-options"});
  ASSERT_EQ(options.exit_code, 0) << options.err;
  EXPECT_EQ(options.out.find("OS Type"), std::string::npos);
  // The leading line break ties the match to the start of a row, so the text can't be found inside
  // another one.
  EXPECT_NE(options.out.find("\nLocation             dal09   \n"), std::string::npos) << options.out;
}

TEST_F(SkFileTest, HelpListsTheTwentyThreeCommandsInTableOrder) {
  auto result = zt_.Run({"sk", "help", "file"});
  ASSERT_EQ(result.exit_code, 0) << result.err;
  // The order is that of the table and not quite alphabetical: snapshot-delete follows
  // snapshot-enable, for one. The list holds 24 names, the 23 commands and the "help" entry that
  // the listing adds.
  EXPECT_EQ(CommandNames(result.out), (std::vector<std::string>{
      "access-authorize", "access-list", "access-revoke", "replica-failback", "replica-failover",
      "replica-locations", "replica-order", "replica-partners", "snapshot-cancel",
      "snapshot-create", "snapshot-disable", "snapshot-enable", "snapshot-delete", "snapshot-list",
      "snapshot-order", "snapshot-restore", "volume-cancel", "volume-count", "volume-list",
      "volume-detail", "volume-duplicate", "volume-order", "volume-options", "help"}));
  auto authorize = zt_.Run({"sk", "file", "access-authorize", "-h"});
  EXPECT_NE(authorize.out.find("--subnet-id"), std::string::npos) << authorize.out;
  auto order = zt_.Run({"sk", "file", "volume-order", "-h"});
  // A flag that file does not have must not show in its help either, just as --subnet-id, which
  // only file has, must.
  EXPECT_EQ(order.out.find("--os-type"), std::string::npos) << order.out;
}

}  // namespace
}  // namespace zt::testing
