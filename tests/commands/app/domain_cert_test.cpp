// Domain certificates end to end against the fake console: showing, uploading (base64
// bodies) and removing, under the app names and the hidden security ones.
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "commands/app/app_test_support.h"
#include "support/fake_platform.h"

namespace zt::commands::app {
namespace {

using testing::Target;
using zt::testing::FakeResponse;
using zt::testing::RecordedRequest;
using zt::testing::ZtResult;

class DomainCertTest : public testing::InstalledZtTest {
 protected:
  DomainCertTest() {
    zt_.SetEnv("SSL_CERT_FILE", platform_.ca_file());
    SetTarget(Target::kOrg, platform_.https_url("api"), platform_.https_url("console"));
    platform_.RouteForHost("console.zt.localhost", "PUT", "/rest/certs/org-guid",
                           FakeResponse{200, "{}"});
    platform_.RouteForHost("console.zt.localhost", "DELETE", "/rest/certs/org-guid/my-domain",
                           FakeResponse{204, ""});
  }
  void RouteInfo(const std::string& body) {
    platform_.RouteForHost("console.zt.localhost", "GET", "/rest/certs/info/my-domain",
                           FakeResponse{200, body});
  }
  std::vector<RecordedRequest> Uploads() const {
    return platform_.RequestsTo("PUT", "/rest/certs/org-guid");
  }
  std::vector<RecordedRequest> Removals() const {
    return platform_.RequestsTo("DELETE", "/rest/certs/org-guid/my-domain");
  }

  zt::testing::FakePlatform platform_;
};

TEST_F(DomainCertTest, ShowsTheCertificateAndItsIntermediatesInOneTable) {
  RouteInfo(R"({"cert":{"Version":"3","SerialNumber":"0a:1b",
                        "Subject":{"CN":"my-domain","O":"","C":"US"},"Issuer":{"O":""},
                        "NotBefore":"2026-01-01","NotAfter":"2027-01-01",
                        "SignatureAlgorithm":"SHA256-RSA"},
                "intermediate":[{"Version":"3","Subject":{"CN":"CA one"}},
                                {"SerialNumber":"ff","Issuer":{"CN":"Root"}}]})");
  for (const char* ns : {"app", "security"}) {
    SCOPED_TRACE(ns);
    ZtResult result = Zt({ns, std::string(ns) == "app" ? "domain-cert" : "cert", "my-domain"});
    ASSERT_EQ(result.exit_code, 0) << result.out << result.err;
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
  RouteInfo(R"({"cert":{},"intermediate":[{"Version":"3"}]})");
  ZtResult result = Zt({"app", "domain-cert", "my-domain"});
  EXPECT_EQ(result.exit_code, 0) << result.out;
  EXPECT_EQ(result.out,
            "Getting certificate info on domain 'my-domain'...\n"
            "No certificate was found on domain 'my-domain'.\n");
}

TEST_F(DomainCertTest, UploadsTheFilesAndPasswordAsBase64) {
  const std::string key = dir_.Write("key.pem", "key-bytes");
  const std::string cert = dir_.Write("cert.pem", "cert");
  const std::string chain = dir_.Write("chain.pem", "ch");
  const std::string store = dir_.Write("store.jks", std::string("\xff\x00\x01", 3));

  ZtResult plain = Zt({"app", "domain-cert-add", "my-domain", "-c", cert, "-k", key});
  ASSERT_EQ(plain.exit_code, 0) << plain.out << plain.err;
  EXPECT_EQ(plain.out,
            "Uploading certificate to domain 'my-domain'...\nOK\n"
            "Certificate was uploaded to domain 'my-domain'.\n\n");

  ZtResult full = Zt({"security", "cert-add", "my-domain", "-k", key, "-c", cert, "-p", "pa%ss",
                      "-i", chain, "-t", store});
  ASSERT_EQ(full.exit_code, 0) << full.out << full.err;

  auto uploads = Uploads();
  ASSERT_EQ(uploads.size(), 2u);
  auto first = nlohmann::json::parse(uploads[0].body);
  EXPECT_EQ(first["key"], "a2V5LWJ5dGVz");
  EXPECT_EQ(first["hostname"], "my-domain");
  EXPECT_EQ(first["certificate"], "Y2VydA==");
  EXPECT_EQ(first.value("password", ""), "");
  EXPECT_EQ(first["requestClientCert"], false);
  EXPECT_EQ(first.value("trustStore", ""), "");

  auto second = nlohmann::json::parse(uploads[1].body);
  EXPECT_EQ(second["password"], "cGElc3M=");
  EXPECT_EQ(second["intermediateCertificate"], "Y2g=");
  EXPECT_EQ(second["trustStore"], "/wAB");
  EXPECT_EQ(second["requestClientCert"], true);
}

TEST_F(DomainCertTest, FileProblemsFailBeforeAnythingIsSent) {
  const std::string key = dir_.Write("key.pem", "key");
  std::filesystem::create_directories(dir_.Path("a-directory"));
  struct Case {
    std::vector<std::string> flags;
    std::string message;
  };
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
    EXPECT_EQ(result.out, "FAILED\n" + c.message + "\n\n");
  }
  EXPECT_TRUE(Uploads().empty());
}

TEST_F(DomainCertTest, RemovalAsksUnlessForcedAndAnEmptyAnswerRemovesNothing) {
  const std::string question =
      "Are you sure you want to remove the certificate for domain 'my-domain'? (yes/no) > ";
  ZtResult declined = Zt({"app", "domain-cert-remove", "my-domain"}, "\n");
  EXPECT_EQ(declined.exit_code, 0) << declined.out;
  EXPECT_EQ(declined.out, question + "\n");
  EXPECT_EQ(Zt({"app", "domain-cert-remove", "my-domain"}, "sure\n").exit_code, 1);
  EXPECT_TRUE(Removals().empty());

  ZtResult confirmed = Zt({"security", "cert-remove", "my-domain"}, "yes\n");
  EXPECT_EQ(confirmed.exit_code, 0) << confirmed.out;
  EXPECT_EQ(confirmed.out, question +
                               "yes\nRemoving certificate on domain 'my-domain'...\nOK\n"
                               "Certificate was removed from domain 'my-domain'.\n\n");
  ZtResult forced = Zt({"app", "domain-cert-remove", "my-domain", "-f"});
  EXPECT_EQ(forced.exit_code, 0) << forced.out;
  EXPECT_EQ(forced.out.find("Are you sure"), std::string::npos);
  EXPECT_EQ(Removals().size(), 2u);
}

TEST_F(DomainCertTest, SecurityNamesAreHiddenButShowTheirOwnHelp) {
  ZtResult listing = Zt({"security", "-h"});
  EXPECT_EQ(listing.out.find("cert"), std::string::npos) << listing.out;

  ZtResult usage = Zt({"security", "cert-add"});
  EXPECT_EQ(usage.exit_code, 2);
  EXPECT_NE(usage.out.find("zt security cert-add DOMAIN -k PRIVATE_KEY_FILE -c CERT_FILE"),
            std::string::npos)
      << usage.out;
  EXPECT_NE(usage.out.find("Password for the certificate"), std::string::npos) << usage.out;
  EXPECT_EQ(Zt({"app", "domain-cert-add", "a", "b"}).exit_code, 2);
}

TEST_F(DomainCertTest, RequirementsComeBeforeAnyRequest) {
  auto config = sdk::configuration::core_config::NewCoreConfigFromPath(
      zt_.config_dir() + "/.cf/config.json", zt_.config_dir() + "/config.json",
      [](const Error&) {});
  config->SetOrganizationFields({});
  ZtResult result = Zt({"app", "domain-cert-remove", "my-domain", "-f"});
  EXPECT_EQ(result.exit_code, 1);
  EXPECT_NE(result.out.find("FAILED\n"), std::string::npos);
  EXPECT_EQ(platform_.RequestCount(), 0u);
}

}  // namespace
}  // namespace zt::commands::app
