// The "zt sk security" namespace through the built zt: the refusals before any call across
// its commands. Its help is tested with the other namespaces' (sk/help_test.cpp).
#include <gtest/gtest.h>

#include <filesystem>

#include "infra_plugin/commands/security/security_fixture.h"
#include "support/infra_calls.h"

namespace zt::testing {
namespace {

namespace fs = std::filesystem;

// Runs a table of bad command lines and compares exit code and error text exactly, with nothing
// allowed on standard output. Usage mistakes end with code 1 and files that cannot be read with
// code 2. No replies are set, and the recorded calls are checked once after the loop, so one
// request from any row fails the test.
TEST_F(SkSecurityTest, RefusalsComeBeforeAnyCall) {
  // A directory can be opened but not read, which gives the "read ...: Is a directory" error
  // instead of the "open ..." one a missing file gives.
  fs::create_directory(files_.Path("dir"));
  // Several rows pin the order of the checks. With neither file flag cert-add names --crt, so that
  // flag is checked before --key; with a missing certificate file and a key path "k" it reports
  // the certificate, so that file is read first. The id 99999999999999999999 has only digits but
  // exceeds 64 bits, and is refused like "abc". The status is matched by exact case, so VALID
  // fails.
  struct Case {
    std::vector<std::string> args;
    int code;
    std::string err;
  } cases[] = {
      {{"sshkey-add"}, 1, "Incorrect Usage: This command requires one argument.\n"},
      {{"sshkey-add", "a", "b", "-k", "x"},
       1,
       "Incorrect Usage: This command requires one argument.\n"},
      {{"sshkey-add", "a"}, 1, "Incorrect Usage: either [-k] or [-f|--in-file] is required.\n"},
      {{"sshkey-add", "a", "-k", "x", "-f", "y"},
       1,
       "Incorrect Usage: [-k] is not allowed with [-f|--in-file].\n"},
      {{"sshkey-add", "a", "-f", files_.Path("missing.pub")},
       2,
       "Failed to read SSH key from file: " + files_.Path("missing.pub") + ".\nopen " +
           files_.Path("missing.pub") + ": No such file or directory\n"},
      {{"sshkey-add", "a", "-f", files_.Path("dir")},
       2,
       "Failed to read SSH key from file: " + files_.Path("dir") + ".\nread " + files_.Path("dir") +
           ": Is a directory\n"},
      {{"sshkey-edit", "5"},
       1,
       "Incorrect Usage: either [--label] or [--note] must be specified to edit SSH key.\n"},
      {{"sshkey-edit", "abc", "--label", "x"},
       1,
       "Incorrect Usage: The SSH Key ID has to be a positive integer.\n"},
      {{"sshkey-print", "1.5"},
       1,
       "Incorrect Usage: The SSH Key ID has to be a positive integer.\n"},
      {{"sshkey-remove", "99999999999999999999", "-f"},
       1,
       "Incorrect Usage: The SSH Key ID has to be a positive integer.\n"},
      {{"cert-add", "--key", "k.pem"},
       1,
       "Incorrect Usage: [--crt] certificate file is required.\n"},
      {{"cert-add"}, 1, "Incorrect Usage: [--crt] certificate file is required.\n"},
      {{"cert-add", "--crt", "c.pem"},
       1,
       "Incorrect Usage: [--key] private key file is required.\n"},
      {{"cert-add", "--crt", files_.Path("missing.crt"), "--key", "k"},
       2,
       "Failed to read certificate file: " + files_.Path("missing.crt") + ".\nopen " +
           files_.Path("missing.crt") + ": No such file or directory\n"},
      {{"cert-edit", "abc"},
       1,
       "Incorrect Usage: The SSL certificate ID has to be a positive integer.\n"},
      {{"cert-edit"}, 1, "Incorrect Usage: This command requires one argument.\n"},
      {{"cert-download", "1.5"},
       1,
       "Incorrect Usage: The SSL certificate ID has to be a positive integer.\n"},
      {{"cert-remove", "x1"},
       1,
       "Incorrect Usage: The SSL certificate ID has to be a positive integer.\n"},
      {{"cert-list", "--status", "VALID"},
       1,
       "Incorrect Usage: [--status] must be either all, valid or expired.\n"},
      {{"cert-list", "--sortby", "notes"},
       1,
       "Incorrect Usage: --sortby notes is not supported.\n"},
  };
  for (const auto& c : cases) {
    // The first row has a single word, so the second may be read only after the size check.
    SCOPED_TRACE(c.args[0] + " " + (c.args.size() > 1 ? c.args[1] : ""));
    // The "y" is there for cert-remove x1, which has no -f: if it asked before checking the id,
    // the answer would let it go on to a call.
    auto result = zt_.Run(Args(c.args), "y\n");
    EXPECT_EQ(result.exit_code, c.code);
    EXPECT_EQ(result.err, c.err);
    // Also shows that the removal without -f printed no question before refusing.
    EXPECT_EQ(result.out, "");
  }
  // The calls are not cleared between rows, so this covers the whole table. It runs outside the
  // loop's trace, so a failure here does not name the row.
  EXPECT_TRUE(api_.Calls().empty());
}

}  // namespace
}  // namespace zt::testing
