// "zt sk vs capture" against the fake infrastructure API: which disks go into the archive
// transaction, the note, and the transaction's table.
#include <gtest/gtest.h>

#include "support/infra_end_to_end.h"

namespace zt::testing {
namespace {

// Captures an image of server 123 and checks the archive request and the printed transaction. The
// command reads the block devices of the server, picks the disks to archive, and posts them with
// the image name and the note. The fixture presets the archive reply, and each test sets the
// devices it needs before it runs the command.
constexpr const char* kArchive = "Skarneth_Virtual_Guest/123/createArchiveTransaction.json";

class VsCaptureTest : public InfraEndToEnd {
 protected:
  VsCaptureTest() {
    api_.Rest("POST", kArchive,
              {200, R"({"id":9,"guestId":123,"createDate":"2017-06-01T10:00:00Z",)"
                    R"("transactionStatus":{"name":"ARCHIVE"}})"});
  }
  void Devices(const std::string& devices) {
    api_.Rest("GET", "Skarneth_Virtual_Guest/123.json",
              {200, R"({"id":123,"blockDevices":)" + devices + "}"});
  }
  // The body of the latest archive request, since one test posts several times to the same path,
  // or an empty string when none was sent.
  std::string ArchiveBody() const {
    auto sent = platform_.RequestsTo("POST", std::string("/rest/v3.1/") + kArchive);
    return sent.empty() ? "" : sent.back().body;
  }
};

// Each device differs from the plain disks in one way that matters to the choice: a swap type, a
// CD mount or the metadata flag.
TEST_F(VsCaptureTest, TakesTheBootDiskOrEveryDataDisk) {
  constexpr const char* kSystem = R"({"device":"0","diskImage":{"id":1}})";
  constexpr const char* kSwap = R"({"device":"1","diskImage":{"id":2,"type":{"keyName":"SWAP"}}})";
  constexpr const char* kData = R"({"device":"2","diskImage":{"id":3}})";
  constexpr const char* kCd = R"({"device":"3","mountType":"CD"})";
  constexpr const char* kMetadata = R"({"device":"0","diskImage":{"id":4,"metadataFlag":true}})";
  const std::string four = std::string("[") + kSystem + "," + kSwap + "," + kData + "," + kCd + "]";
  struct Case {
    std::string devices;
    bool all;
    // Without --all only device 0 goes, and with it the data disks go too, but swap, CD and
    // metadata disks stay out. Device 00 is not taken for device 0, so the fifth case sends an
    // empty list. With --all, devices without a disk image are sent unchanged.
    std::string sent;  // the disk list as sent
  } cases[] = {
      {four, false, std::string("[") + kSystem + "]"},
      {four, true, std::string("[") + kSystem + "," + kData + "]"},
      {std::string("[") + kMetadata + "]", true, "[]"},
      {std::string("[") + kMetadata + "]", false, "[]"},
      {R"([{"device":"00"},{"device":"10"},{}])", false, "[]"},
      {R"([{"device":"00"},{}])", true, R"([{"device":"00"},{}])"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.devices + (c.all ? " --all" : ""));
    // Replaces the device reply of the case before.
    Devices(c.devices);
    std::vector<std::string> args = {"sk", "vs", "capture", "123", "-n", "img"};
    if (c.all) args.push_back("--all");
    auto result = zt_.Run(args);
    ASSERT_EQ(result.exit_code, 0) << result.err;
    EXPECT_EQ(ArchiveBody(), R"({"parameters":["img",)" + c.sent + R"(,""]})");
  }
  auto mask = platform_.RequestsTo("GET", "/rest/v3.1/Skarneth_Virtual_Guest/123.json")[0];
  EXPECT_EQ(mask.Query("objectMask"),
            "mask[id,blockDevices[id,device,mountType,diskImage[id,metadataFlag,type[keyName]]]]");
}

// The devices are empty here, so the body shows that an empty list is still posted and that the
// note is the third parameter.
TEST_F(VsCaptureTest, PrintsTheTransactionWithAnEmptyStatusCellWhenItHasNone) {
  Devices("[]");
  auto result = zt_.Run({"sk", "vs", "capture", "123", "-n", "img", "--all", "--note", "n1"});
  ASSERT_EQ(result.exit_code, 0) << result.err;
  EXPECT_EQ(ArchiveBody(), R"({"parameters":["img",[],"n1"]})");
  EXPECT_EQ(result.out,
            "name             value   \n"
            "vs_id            123   \n"
            "date_time        2017-06-01T10:00:00Z   \n"
            "transaction      ARCHIVE   \n"
            "transaction_id   9   \n"
            "all_disks        true   \n");
  // Replaces the reply of the constructor by one without guest, date or status.
  api_.Rest("POST", kArchive, {200, R"({"id":9})"});
  auto bare = zt_.Run({"sk", "vs", "capture", "123", "-n", "img", "--all=false"});
  ASSERT_EQ(bare.exit_code, 0) << bare.err;
  // The ID comes from the reply and not from the argument 123, so it prints as a dash here, while
  // the missing status leaves an empty cell.
  EXPECT_NE(bare.out.find("vs_id            -   \n"), std::string::npos) << bare.out;
  EXPECT_NE(bare.out.find("transaction         \n"), std::string::npos) << bare.out;
  EXPECT_NE(bare.out.find("all_disks        false   \n"), std::string::npos) << bare.out;
}

TEST_F(VsCaptureTest, UsageAndApiFailures) {
  // Only the third case gets as far as this reply; the first two fail on usage with exit code 1.
  api_.Rest("GET", "Skarneth_Virtual_Guest/123.json", {404, R"({"error":"gone","code":"x"})"});
  struct Case {
    std::vector<std::string> args;
    int code;
    std::string err;
  } cases[] = {
      {{"123"}, 1, "Incorrect Usage: [-n|--name] is required.\n"},
      {{"-n", "img"}, 1, "Incorrect Usage: This command requires one argument.\n"},
      {{"123", "-n", "img"},
       2,
       "Failed to capture image for virtual server instance: 123.\nx: gone (HTTP 404)\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.err);
    std::vector<std::string> args = {"sk", "vs", "capture"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    auto result = zt_.Run(args);
    EXPECT_EQ(result.exit_code, c.code);
    EXPECT_EQ(result.err, c.err);
    EXPECT_EQ(result.out, "");
  }
  // A server that cannot be read is never archived.
  EXPECT_TRUE(platform_.RequestsTo("POST", std::string("/rest/v3.1/") + kArchive).empty());
}

}  // namespace
}  // namespace zt::testing
