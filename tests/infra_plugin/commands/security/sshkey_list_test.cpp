// "zt sk security sshkey-list" through the built zt against the fake infrastructure API.
#include <gtest/gtest.h>

#include "infra_plugin/commands/security/security_fixture.h"
#include "support/infra_calls.h"

namespace zt::testing {
namespace {

// Lists keys with good and bad sort columns and shows that the column is checked only once the
// listing has succeeded. The call count and the exit codes prove that order, so the calls are
// cleared before the refused run and the reply is replaced by a failure for the last one.
TEST_F(SkSecurityTest, SshKeyListSortsAfterTheListingAndChecksTheKeyThen) {
  Reply("GET Skarneth_Account/getSshKeys",
        {{200, R"([{"id":3,"label":"b","fingerprint":"f3"},{"id":1,"label":"c","notes":"x"},)"
               R"({"id":2,"label":"a"}])"}});
  auto by_label = zt_.Run(Args({"sshkey-list", "--sortby", "label"}));
  EXPECT_EQ(by_label.exit_code, 0) << by_label.err;
  EXPECT_EQ(by_label.out,
            "ID   label   fingerprint   note   \n"
            "2    a       -             -   \n"
            "3    b       f3            -   \n"
            "1    c       -             x   \n");
  // The keys arrive as 3, 1, 2, so a first row of "1 " can only come from sorting.
  auto by_id = zt_.Run(Args({"sshkey-list", "--sortby", "ID"}));
  EXPECT_EQ(by_id.out.substr(by_id.out.find('\n') + 1, 2), "1 ");
  EXPECT_EQ(Wire().back(), "GET Skarneth_Account/getSshKeys.json");

  api_.ClearCalls();
  auto notes = zt_.Run(Args({"sshkey-list", "--sortby", "notes"}));
  EXPECT_EQ(notes.exit_code, 1);
  EXPECT_EQ(notes.err, "Incorrect Usage: --sortby notes is not supported.\n");
  EXPECT_EQ(notes.out, "");
  // The refused column still cost one request, unlike in cert-list, which refuses it before any
  // call.
  EXPECT_EQ(api_.Calls().size(), 1u);

  Reply("GET Skarneth_Account/getSshKeys",
        {{500, R"({"error":"down","code":"Skarneth_Exception"})"}});
  // Both the column and the listing are bad here. The listing's error wins, with code 2 instead of
  // the 1 a bad column gives.
  auto failed = zt_.Run(Args({"sshkey-list", "--sortby", "notes"}));
  EXPECT_EQ(failed.exit_code, 2);
  EXPECT_TRUE(
      failed.err.starts_with("Failed to list SSH keys on your account.\nSkarneth_Exception: down"))
      << failed.err;
}

}  // namespace
}  // namespace zt::testing
