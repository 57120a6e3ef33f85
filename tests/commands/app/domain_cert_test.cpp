/*
 * Feeds certificate details as JSON through RouteInfo() and compares the whole text zt prints for
 * them. The answer has to be set before zt runs, because the fixture has none of its own for this
 * path. One test covers the table with its leaf and intermediate certificates, the other the case
 * where the leaf is empty.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "commands/app/app_fixture.h"
#include "commands/app/domain_cert_fixture.h"
#include "support/fake_platform.h"

namespace zt::commands::app {
namespace {

TEST_F(DomainCertTest, ShowsTheCertificateAndItsIntermediatesInOneTable) {
  // The gaps are on purpose. The empty O is left out of the Subject, an Issuer with nothing but an
  // empty O gets no row, and fields that are absent get none either. The Subject's parts are also
  // printed in another order than they arrive: C comes before CN.
  RouteInfo(R"({"cert":{"Version":"3","SerialNumber":"0a:1b",
                        "Subject":{"CN":"my-domain","O":"","C":"US"},"Issuer":{"O":""},
                        "NotBefore":"2026-01-01","NotAfter":"2027-01-01",
                        "SignatureAlgorithm":"SHA256-RSA"},
                "intermediate":[{"Version":"3","Subject":{"CN":"CA one"}},
                                {"SerialNumber":"ff","Issuer":{"CN":"Root"}}]})");
  // Both names must print the same text, so one expected output serves for the two runs.
  for (const char* ns : {"app", "security"}) {
    SCOPED_TRACE(ns);
    ZtResult result = Zt({ns, std::string(ns) == "app" ? "domain-cert" : "cert", "my-domain"});
    ASSERT_EQ(result.exit_code, 0) << result.out << result.err;
    // Column widths are the longest cell plus three. "Intermediate Certificate:" has 25 characters
    // and gives 28, "Signature Algorithm:" has 20 and gives 23. The empty header row is therefore
    // 28 + 23 + 3 = 54 spaces. Values in the last column are not padded.
    EXPECT_EQ(result.out,
              "Getting certificate info on domain 'my-domain'...\n"
              "OK\n"
              // The empty headers make an empty first row.
              "                                                      \n"
              "Certificate:                                          \n"
              "                            Version:               3   \n"
              "                            Serial Number:         0a:1b   \n"
              "                            Subject:               C=US, CN=my-domain   \n"
              "                            Not Before:            2026-01-01   \n"
              "                            Not After:             2027-01-01   \n"
              "                            Signature Algorithm:   SHA256-RSA   \n"
              "Intermediate Certificate:                             \n"
              "                            Version:               3   \n"
              "                            Subject:               CN=CA one   \n"
              "Intermediate Certificate:                             \n"
              "                            Serial Number:         ff   \n"
              "                            Issuer:                CN=Root   \n"
              "\n");
  }
}

TEST_F(DomainCertTest, AnEmptyCertificateIsNoCertificateEvenWithIntermediates) {
  // The intermediate has a field that could be shown, so the empty "cert" alone must decide the
  // result.
  RouteInfo(R"({"cert":{},"intermediate":[{"Version":"3"}]})");
  ZtResult result = Zt({"app", "domain-cert", "my-domain"});
  // Finding no certificate is an answer and not a failure: the exit code is 0, and no OK line is
  // printed.
  EXPECT_EQ(result.exit_code, 0) << result.out;
  EXPECT_EQ(result.out,
            "Getting certificate info on domain 'my-domain'...\n"
            "No certificate was found on domain 'my-domain'.\n");
}

}  // namespace
}  // namespace zt::commands::app
