// The "zt sk file" namespace through the built zt: the same command lines under "sk block"
// and "sk file", which share one implementation per command, show each difference of the
// two tables. Its help is tested with the other namespaces' (sk/help_test.cpp).
#include <gtest/gtest.h>

#include "infra_plugin/commands/file/file_fixture.h"

namespace zt::testing {
namespace {

TEST_F(SkFileTest, TheSameCommandLinesUnderBlockAndFile) {
  Reply("GET Skarneth_Network_Storage/0",
        {{404, R"({"error":"gone","code":"Skarneth_Exception_ObjectNotFound"})"}});
  Reply("GET Skarneth_Location_Datacenter/getDatacenters", "[]");
  struct Case {
    std::vector<std::string> words;
    int block_code;
    std::string block_err;  // the start of standard error
    int file_code;
    std::string file_err;
    std::vector<std::string> block_only_flags = {};
    std::string file_out = "";  // found in standard output
  };
  const Case cases[] = {
      // File ids are only parsed: 0 reaches the manager, whose not-found ends with 0.
      {{"volume-cancel", "0", "-f"},
       1,
       "Incorrect Usage: The volume ID has to be a positive integer.\n",
       0,
       "Unable to find volume with ID 0.\n"},
      // Block passes an empty data center on; file refuses it.
      {{"volume-order", "-t", "performance", "-s", "20", "-i", "100", "-d", "", "-f"},
       2,
       "Failed to order block volume.Please verify your options and try again.\nInvalid datacenter "
       "name",
       1,
       "Incorrect Usage: -d|--datacenter is required.\nRun '",
       {"-o", "LINUX"}},
      // Block checks the OS type before the data center; file has no OS type step.
      {{"volume-order", "-t", "performance", "-s", "20"},
       1,
       "Incorrect Usage: -o|--os-type is required",
       1,
       "Incorrect Usage: -d|--datacenter is required.\nRun '"},
      // lunId is a block column, mount_addr a file one.
      {{"volume-list", "--columns", "lunId"},
       0,
       "",
       1,
       "Incorrect Usage: --columns 'lunId' is not supported.\n"},
      {{"volume-list", "--sortby", "mount_addr"},
       1,
       "Incorrect Usage: --sortby 'mount_addr' is not supported.\n",
       0,
       ""},
      // Subnets are file hosts only: block does not know the flag.
      {{"access-authorize", "5", "--subnet-id", "4"}, 1, "", 0, ""},
      // The texts name their namespace.
      {{"snapshot-order", "5", "-f"},
       1,
       "Incorrect Usage: [-s|--size] is required.\nRun '",
       1,
       "Incorrect Usage: [-s|--size] is required.\nRun '"},
      {{"replica-order", "5", "-s", "DAILY"},
       1,
       "Incorrect Usage: [-d|--datacetner] is required.\n Run '",
       1,
       "Incorrect Usage: [-d|--datacetner] is required.\n Run '"},
      // Block-only commands name no file command.
      {{"access-password", "3", "pw"},
       2,
       "Failed to set password for host 3.\n",
       2,
       "",
       {},
       "'access-password' is not a registered command."},
      {{"volume-set-lun-id", "3", "7"},
       2,
       "Failed to set LUN ID for volume 3.\n",
       2,
       "",
       {},
       "'volume-set-lun-id' is not a registered command."},
  };
  Reply("GET Skarneth_Account/getIscsiNetworkStorage", "[]");
  Reply("GET Skarneth_Account/getNasNetworkStorage", "[]");
  Reply("POST Skarneth_Network_Storage/5/allowAccessFromHostList", "[]");
  for (const Case& c : cases) {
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
  EXPECT_TRUE(Sk("file", {"snapshot-order", "5"})
                  .err.ends_with(" sk file volume-options' to get available options.\n"));
  EXPECT_TRUE(Sk("block", {"snapshot-order", "5"})
                  .err.ends_with(" sk block volume-options' to get available options.\n"));
}

}  // namespace
}  // namespace zt::testing
