/*
 * Removes a certificate through the built zt and counts the DELETE requests that reach the fake
 * console. The answer to the question is fed as standard input, and Removals() adds up over the
 * whole test, so the order of the runs matters: those that must remove nothing come first. A
 * second test empties the stored org to show that requirements are checked before the network is
 * used.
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

TEST_F(DomainCertTest, RemovalAsksUnlessForcedAndAnEmptyAnswerRemovesNothing) {
  const std::string question =
      "Are you sure you want to remove the certificate for domain 'my-domain'? (yes/no) > ";
  ZtResult declined = Zt({"app", "domain-cert-remove", "my-domain"}, "\n");
  EXPECT_EQ(declined.exit_code, 0) << declined.out;
  EXPECT_EQ(declined.out, question + "\n");
  // A word that is neither yes nor no is an error with exit code 1, while the empty answer above
  // is a plain refusal with 0.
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
  // One removal is from the confirmed run and one from the forced run.
  EXPECT_EQ(Removals().size(), 2u);
}

TEST_F(DomainCertTest, RequirementsComeBeforeAnyRequest) {
  // These are the same two files the constructor filled and zt reads, so the change below is seen
  // by the next run.
  auto config = sdk::configuration::core_config::NewCoreConfigFromPath(
      zt_.config_dir() + "/.cf/config.json", zt_.config_dir() + "/config.json",
      [](const Error&) {});
  config->SetOrganizationFields({});
  // With -f there is no question to answer, so the missing org is the reason for the failure.
  ZtResult result = Zt({"app", "domain-cert-remove", "my-domain", "-f"});
  EXPECT_EQ(result.exit_code, 1);
  EXPECT_NE(result.out.find("FAILED\n"), std::string::npos);
  EXPECT_EQ(platform_.RequestCount(), 0u);
}

}  // namespace
}  // namespace zt::commands::app
