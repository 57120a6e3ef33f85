#include "api/repositories/console_repositories.h"

#include <gtest/gtest.h>

#include <string>

#include "api/clients/service_clients.h"
#include "api/support/platform_fixture.h"
#include "runtime/error_kinds/errors.h"
#include "sdk/http/trace_transport.h"
#include "sdk/trace/trace.h"

namespace zt::api::repositories {
namespace {

using testing::PlatformTest;
using zt::testing::FakeResponse;

class ConsoleRepositoriesTest : public PlatformTest {
 protected:
  ConsoleRepositoriesTest() {
    config_->SetUAAToken("bearer uaa-token");
    config_->SetConsoleEndpoint(Url("console"));
    config_->SetOrganizationFields({"o-1", "dev", {}});
  }

  std::unique_ptr<clients::APIClient> console_ = clients::NewConsoleAPIClient(*config_, *rest_);
  std::unique_ptr<CertificateRepository> certs_ = NewCertificateRepository(*console_, *config_);
  std::unique_ptr<TemplateRepository> templates_ = NewTemplateRepository(*config_, *console_);
  const std::string host_ = Host("console");
};

constexpr char kTemplates[] = R"([
  {"id": "t1", "name": "Lantern", "description": "plain", "defaultMemory": 256,
   "extra": {"i18n": {"fr": {"name": "Lanterne", "description": "fr"}, "DE": {"name": "Laterne", "description": ""}}},
   "metadata": {"bssRuntimeName": "sdk-lantern"}},
  {"Id": "t2", "Name": "Kettle", "Description": "steam", "Extra": {"i18n": {"fr": {"Name": "Bouilloire"}}}}
])";

TEST_F(ConsoleRepositoriesTest, TemplatesTakeTheTextsOfTheLocaleOrItsLanguage) {
  platform_.RouteForHost(host_, "GET", "/rest/templates", FakeResponse{200, kTemplates});
  config_->SetLocale("de_DE");
  auto templates = templates_->Templates();
  ASSERT_TRUE(templates.has_value()) << templates.error().message();
  ASSERT_EQ(templates->size(), 2u);
  EXPECT_EQ((*templates)[0].Name, "Laterne");
  EXPECT_EQ((*templates)[0].Description, "");
  EXPECT_EQ((*templates)[0].DefaultMemoryInMB, 256);
  EXPECT_EQ((*templates)[0].Metadata.BssRuntimeName, "sdk-lantern");
  EXPECT_EQ((*templates)[1].Name, "Kettle");
  EXPECT_EQ((*templates)[1].Description, "steam");

  auto found = templates_->TemplateById("t2");
  ASSERT_TRUE(found.has_value() && found->has_value());
  EXPECT_EQ((*found)->Name, "Kettle");
  auto missing = templates_->TemplateById("T2");
  ASSERT_TRUE(missing.has_value());
  EXPECT_FALSE(missing->has_value());
}

TEST(TemplateLocaleTest, TheFullLocaleOrItsFirstTwoCharactersIgnoringCase) {
  const std::vector<std::pair<std::string, TemplateTexts>> i18n = {{"pt-br", {"Lanterna", ""}},
                                                                   {"EN", {"English", ""}}};
  struct Case {
    const char* locale;
    const char* name;  // empty: none taken
  } cases[] = {{"pt_BR", "Lanterna"}, {"en_US", "English"}, {"de_DE", ""}, {"e", ""}, {"", ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.locale);
    auto texts = LocalizedTemplateTexts(i18n, c.locale);
    EXPECT_EQ(texts ? texts->Name : "", c.name);
  }
}

TEST_F(ConsoleRepositoriesTest, CreatingFromATemplateGivesTheGUIDAndA404NamesTheTemplate) {
  platform_.RouteForHost(host_, "POST", "/rest/templates/createApp/t1",
                         FakeResponse{201, R"({"app_guid":"g-1"})"});
  api::models::AppCreateFromTemplateParams params{"app", "d", "h", "dom-1", "s-1"};
  auto guid = templates_->CreateAppFromTemplate("t1", params);
  ASSERT_TRUE(guid.has_value()) << guid.error().message();
  EXPECT_EQ(*guid, "g-1");
  EXPECT_EQ(
      platform_.LastRequest().body,
      R"({"applicationName":"app","description":"d","host":"h","domain_guid":"dom-1","space_guid":"s-1"})");

  platform_.RouteForHost(host_, "POST", "/rest/templates/createApp/t9",
                         FakeResponse{404, R"({"message":"gone"})"});
  auto missing = templates_->CreateAppFromTemplate("t9", params);
  ASSERT_FALSE(missing.has_value());
  EXPECT_TRUE(missing.error().Is(ErrorKind::kModelNotFound));
  EXPECT_EQ(missing.error().message(), "Template t9 was not found.");
}

TEST_F(ConsoleRepositoriesTest, CertificateUploadLeavesOutEmptyPasswordAndTrustStore) {
  platform_.RouteForHost(host_, "PUT", "/rest/certs/o-1", FakeResponse{200, "{}"});
  api::models::CertificateParams params;
  params.PrivateKey = "K";
  params.Domain = "a.example";
  params.Certificate = "C";
  ASSERT_TRUE(certs_->AddDomainCertificate(params).has_value());
  EXPECT_EQ(platform_.LastRequest().body,
            R"({"key":"K","hostname":"a.example","certificate":"C","intermediateCertificate":"",)"
            R"("requestClientCert":false})");

  params.Password = "p";
  params.TrustStore = "T";
  params.ClientVerification = true;
  ASSERT_TRUE(certs_->AddDomainCertificate(params).has_value());
  EXPECT_EQ(platform_.LastRequest().body,
            R"({"key":"K","hostname":"a.example","certificate":"C","password":"p",)"
            R"("intermediateCertificate":"","requestClientCert":true,"trustStore":"T"})");
}

// Collects what the trace would print.
class CapturingPrinter final : public sdk::trace::Printer {
 public:
  void Print(std::string_view text) override { text_.append(text); }
  std::string text_;
};

TEST_F(ConsoleRepositoriesTest, ATracedUploadShowsNoPrivateKeyNorPassword) {
  platform_.RouteForHost(host_, "PUT", "/rest/certs/o-1", FakeResponse{200, "{}"});
  auto printer = std::make_shared<CapturingPrinter>();
  sdk::http::TransportOptions options;
  const std::string ca_file = platform_.ca_file();
  options.env = [ca_file](std::string_view name) -> std::optional<std::string> {
    if (name == "SSL_CERT_FILE") return ca_file;
    return std::nullopt;
  };
  auto http = std::make_shared<sdk::http::Client>(
      sdk::http::NewTraceLoggingTransport(sdk::http::NewCurlTransport(options), printer),
      std::chrono::milliseconds(20000));
  sdk::rest::Client traced_rest(http, sdk::http::Header{});
  auto console = clients::NewConsoleAPIClient(*config_, traced_rest);
  auto certs = NewCertificateRepository(*console, *config_);
  api::models::CertificateParams params;
  params.PrivateKey = "-----BEGIN PRIVATE KEY-----\nMIIsecret\n-----END PRIVATE KEY-----";
  params.Domain = "a.example";
  params.Certificate = "CERT-TEXT";
  params.Password = "pfx-pass";
  ASSERT_TRUE(certs->AddDomainCertificate(params).has_value());
  EXPECT_NE(printer->text_.find("CERT-TEXT"), std::string::npos) << printer->text_;
  EXPECT_EQ(printer->text_.find("MIIsecret"), std::string::npos) << printer->text_;
  EXPECT_EQ(printer->text_.find("pfx-pass"), std::string::npos) << printer->text_;
  EXPECT_NE(platform_.LastRequest().body.find("MIIsecret"), std::string::npos);
}

TEST_F(ConsoleRepositoriesTest, CertificatePathsKeepTheDomainInOneSegment) {
  platform_.RouteForHost(host_, "DELETE", "*", FakeResponse{204, ""});
  ASSERT_TRUE(certs_->DeleteDomainCertificate("a.example").has_value());
  EXPECT_EQ(platform_.LastRequest().path, "/rest/certs/o-1/a.example");
  ASSERT_TRUE(certs_->DeleteDomainCertificate("../x?y").has_value());
  EXPECT_EQ(platform_.LastRequest().path, "/rest/certs/o-1/..%2Fx%3Fy");

  platform_.RouteForHost(host_, "GET", "/rest/certs/info/a.example", FakeResponse{200, R"({
    "cert": {"Version": "3", "Subject": {"CN": "a.example"}},
    "intermediate": [{"SerialNumber": "42"}]})"});
  auto cert = certs_->DomainCertificate("a.example");
  ASSERT_TRUE(cert.has_value()) << cert.error().message();
  EXPECT_EQ(cert->Cert.Subject.at("CN"), "a.example");
  ASSERT_EQ(cert->Intermediates.size(), 1u);
  EXPECT_EQ(cert->Intermediates[0].SerialNumber, "42");
}

}  // namespace
}  // namespace zt::api::repositories
