// "zt sk security sshkey-print" through the built zt: the key shown and its public key
// written to a file.
#include <gtest/gtest.h>

#include "infra_plugin/commands/security/security_fixture.h"

namespace zt::testing {
namespace {

// Prints a key with its public part sent to a file, then goes through the failures of the write
// and of the call. The replies are used up in order, one per run, and the last stays for later
// runs, so the runs cannot be reordered without changing what each one sees.
TEST_F(SkSecurityTest, SshKeyPrintWritesThePublicKeyAndShowsTheRest) {
  Reply("GET Skarneth_Security_Ssh_Key/9",
        {{200, R"({"id":9,"label":"work","key":"ssh-rsa AAAA\n","fingerprint":"aa"})"},
         {200, R"({"id":9})"}});
  std::string file = files_.Path("work.pub");
  auto written = zt_.Run(Args({"sshkey-print", "9", "-f", file}));
  EXPECT_EQ(written.exit_code, 0) << written.err;
  // The table leaves out the public key and the fingerprint, though the reply holds both.
  EXPECT_EQ(written.out,
            "Name    Value   \n"
            "ID      9   \n"
            "Label   work   \n"
            "Notes   -   \n");
  EXPECT_EQ(Slurp(file), "ssh-rsa AAAA\n");
  // The two checks bound the mode from above and below whatever the umask: 022 leaves 0644 and 077
  // leaves 0600, and both pass.
  EXPECT_EQ(ModeOf(file) & ~0644u, 0u);  // 0644 less the umask
  EXPECT_EQ(ModeOf(file) & 0600u, 0600u);
  EXPECT_EQ(Wire(), std::vector<std::string>{"GET Skarneth_Security_Ssh_Key/9.json"});

  auto without_key = zt_.Run(Args({"sshkey-print", "9", "--out-file", file}));
  EXPECT_EQ(without_key.exit_code, 0) << without_key.err;
  // A key missing from the reply is written as "-". It is the whole content, so the longer text of
  // the first run was replaced, not overwritten in part.
  EXPECT_EQ(Slurp(file), "-");

  auto no_directory = zt_.Run(Args({"sshkey-print", "9", "-f", files_.Path("missing/k.pub")}));
  EXPECT_EQ(no_directory.exit_code, 1);
  EXPECT_TRUE(no_directory.err.starts_with(
      "Failed to write SSH key to file: " + files_.Path("missing/k.pub") + ".\nopen "))
      << no_directory.err;
  // When the file cannot be written, the table is not printed either.
  EXPECT_EQ(no_directory.out, "");

  // Replaces the replies above, so the last run meets a 404, which ends with code 1.
  Reply(
      "GET Skarneth_Security_Ssh_Key/9",
      {{404,
        R"({"error":"Unable to find object with id of '9'.","code":"Skarneth_Exception_ObjectNotFound"})"}});
  auto missing = zt_.Run(Args({"sshkey-print", "9"}));
  EXPECT_EQ(missing.exit_code, 1);
  EXPECT_TRUE(
      missing.err.starts_with("Failed to get SSH Key 9.\nSkarneth_Exception_ObjectNotFound"))
      << missing.err;
}

}  // namespace
}  // namespace zt::testing
