// "zt sk security cert-add" through the built zt against the fake infrastructure API.
#include <gtest/gtest.h>

#include "infra_plugin/commands/security/security_fixture.h"
#include "support/infra_calls.h"

namespace zt::testing {
namespace {

TEST_F(SkSecurityTest, CertAddSendsTheFilesUnchangedAndNotesWhenGiven) {
  std::string crt = files_.Write("c.pem", "-----BEGIN CERTIFICATE-----\nMIIB\n");
  std::string key = files_.Write("k.pem", "-----BEGIN PRIVATE KEY-----\nsecret-key-bytes\n");
  std::string csr = files_.Write("r.pem", "");
  struct Case {
    std::vector<std::string> extra;
    std::string reply;
    std::string name;
    std::string out;
  } cases[] = {
      {{},
       R"({"id":1,"commonName":"example.com"})",
       "files only",
       "SSL certificate for example.com was added."},
      {{"--notes", "", "--csr", csr},
       "{}",
       "empty notes and request",
       "SSL certificate for - was added."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    api_.ClearCalls();
    Reply("POST Skarneth_Security_Certificate", {{200, c.reply}});
    std::vector<std::string> args = {"cert-add", "ignored", "--crt", crt, "--key", key};
    args.insert(args.end(), c.extra.begin(), c.extra.end());
    auto result = zt_.Run(Args(args));
    EXPECT_EQ(result.exit_code, 0) << result.err;
    EXPECT_EQ(result.out, "OK\n" + c.out + "\n");
    auto calls = api_.Calls();
    ASSERT_EQ(calls.size(), 1u);
    const auto& sent = calls[0].parameters[0];
    EXPECT_EQ(sent["certificate"], "-----BEGIN CERTIFICATE-----\nMIIB\n");
    EXPECT_EQ(sent["privateKey"], "-----BEGIN PRIVATE KEY-----\nsecret-key-bytes\n");
    EXPECT_EQ(sent.contains("notes"), !c.extra.empty());
    if (!c.extra.empty()) {
      EXPECT_EQ(sent["notes"], "");
      EXPECT_EQ(sent["certificateSigningRequest"], "");
    }
    EXPECT_FALSE(sent.contains("intermediateCertificate"));
  }
  auto empty_icc = zt_.Run(Args({"cert-add", "--crt", crt, "--key", key, "--icc", ""}));
  EXPECT_EQ(empty_icc.exit_code, 2);
  EXPECT_EQ(empty_icc.err,
            "Failed to read intermediate certificate file: .\nopen : No such file or directory\n");
}

}  // namespace
}  // namespace zt::testing
