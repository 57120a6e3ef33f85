/*
 * Runs the built zt against a fake console and checks what a certificate upload sends and when it
 * is refused. Files are written to the fixture's temporary directory, named by flags, and then
 * found again as base64 text in the JSON bodies that Uploads() returns. The refusal cases share
 * one fixture and never reset it, so a single check after the loop shows that none of them sent
 * anything. Both the app command and its hidden name in "security" are used.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "commands/app/app_fixture.h"
#include "commands/app/domain_cert_fixture.h"
#include "support/fake_platform.h"

namespace zt::commands::app {
namespace {

TEST_F(DomainCertTest, UploadsTheFilesAndPasswordAsBase64) {
  const std::string key = dir_.Write("key.pem", "key-bytes");
  const std::string cert = dir_.Write("cert.pem", "cert");
  const std::string chain = dir_.Write("chain.pem", "ch");
  // The length is given because the zero byte in the middle would otherwise end the string after
  // one byte.
  const std::string store = dir_.Write("store.jks", std::string("\xff\x00\x01", 3));

  ZtResult plain = Zt({"app", "domain-cert-add", "my-domain", "-c", cert, "-k", key});
  ASSERT_EQ(plain.exit_code, 0) << plain.out << plain.err;
  EXPECT_EQ(plain.out,
            "Uploading certificate to domain 'my-domain'...\nOK\n"
            "Certificate was uploaded to domain 'my-domain'.\n\n");

  // The flags come in another order than in the first run, and the percent sign checks that the
  // password is not treated as a format.
  ZtResult full = Zt({"security", "cert-add", "my-domain", "-k", key, "-c", cert, "-p", "pa%ss",
                      "-i", chain, "-t", store});
  ASSERT_EQ(full.exit_code, 0) << full.out << full.err;

  auto uploads = Uploads();
  ASSERT_EQ(uploads.size(), 2u);
  auto first = nlohmann::json::parse(uploads[0].body);
  EXPECT_EQ(first["key"], "a2V5LWJ5dGVz");
  EXPECT_EQ(first["hostname"], "my-domain");
  // The four bytes of "cert" fill one group of three and start another, hence the two padding
  // signs.
  EXPECT_EQ(first["certificate"], "Y2VydA==");
  // value() with a default accepts both a missing field and an empty one, so either form of "not
  // given" passes.
  EXPECT_EQ(first.value("password", ""), "");
  EXPECT_EQ(first["requestClientCert"], false);
  EXPECT_EQ(first.value("trustStore", ""), "");

  auto second = nlohmann::json::parse(uploads[1].body);
  EXPECT_EQ(second["password"], "cGElc3M=");
  EXPECT_EQ(second["intermediateCertificate"], "Y2g=");
  // The bytes ff 00 01 split into the six-bit values 63, 48, 0 and 1, which base64 writes as /, w,
  // A and B. Text that had lost the zero byte would differ.
  EXPECT_EQ(second["trustStore"], "/wAB");
  // No flag sets this by name: it is false in the plain run and true in the run that brings a
  // trust store.
  EXPECT_EQ(second["requestClientCert"], true);
}

TEST_F(DomainCertTest, FileProblemsFailBeforeAnythingIsSent) {
  const std::string key = dir_.Write("key.pem", "key");
  std::filesystem::create_directories(dir_.Path("a-directory"));
  struct Case {
    std::vector<std::string> flags;
    std::string message;
  };
  // key.pem also serves as the certificate where a case needs one that can be read, since its
  // content does not matter here.
  const Case cases[] = {
      // The key is looked at first, even when the certificate is missing too.
      {{"-c", dir_.Path("missing.pem")}, "Private key file must be provided."},
      {{"-k", key}, "Certificate file must be provided."},
      {{"-k", dir_.Path("missing.pem"), "-c", key},
       "File '" + dir_.Path("missing.pem") + "' does not exist."},
      {{"-k", dir_.Path("a-directory"), "-c", key},
       "Could not open '" + dir_.Path("a-directory") + "'. Check your permission and try again."},
      {{"-k", key, "-c", key, "-t", dir_.Path("missing.jks")},
       "File '" + dir_.Path("missing.jks") + "' does not exist."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    std::vector<std::string> words{"app", "domain-cert-add", "my-domain"};
    words.insert(words.end(), c.flags.begin(), c.flags.end());
    ZtResult result = Zt(words);
    EXPECT_EQ(result.exit_code, 1);
    // The whole output is compared, so these failures also come before the "Uploading certificate"
    // line.
    EXPECT_EQ(result.out, "FAILED\n" + c.message + "\n\n");
  }
  EXPECT_TRUE(Uploads().empty());
}

TEST_F(DomainCertTest, SecurityNamesAreHiddenButShowTheirOwnHelp) {
  ZtResult listing = Zt({"security", "-h"});
  // The search is for "cert" anywhere, so a mention in another command's description would fail
  // this too.
  EXPECT_EQ(listing.out.find("cert"), std::string::npos) << listing.out;

  ZtResult usage = Zt({"security", "cert-add"});
  EXPECT_EQ(usage.exit_code, 2);
  EXPECT_NE(usage.out.find("zt security cert-add DOMAIN -k PRIVATE_KEY_FILE -c CERT_FILE"),
            std::string::npos)
      << usage.out;
  EXPECT_NE(usage.out.find("Password for the certificate"), std::string::npos) << usage.out;
  // A second domain is a usage error, which ends with 2, unlike the file problems above, which end
  // with 1.
  EXPECT_EQ(Zt({"app", "domain-cert-add", "a", "b"}).exit_code, 2);
}

}  // namespace
}  // namespace zt::commands::app
