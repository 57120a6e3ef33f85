// The hidden "security cert", "cert-add" and "cert-remove": old names with help texts of
// their own, each running a new object of the app command of the same role.
#include "commands/security/certs.h"

#include "commands/app/domain_cert.h"
#include "runtime/core_i18n/i18n.h"

namespace zt::commands::security {
namespace {

using Factory = std::unique_ptr<Command> (*)(SharedServices&);

class SecurityCommand final : public Command {
 public:
  SecurityCommand(SharedServices& services, Factory make_app_command,
                  command_registry::CommandMetadata (*metadata)())
      : services_(services), make_app_command_(make_app_command), metadata_(metadata) {}

  command_registry::CommandMetadata GetMetadata() override {
    command_registry::CommandMetadata metadata = metadata_();
    metadata.Namespace = "security";
    metadata.Hidden = true;
    return metadata;
  }

  Status Run(cmdline::Context& context) override {
    return make_app_command_(services_)->Run(context);
  }

 private:
  SharedServices& services_;
  Factory make_app_command_;
  command_registry::CommandMetadata (*metadata_)();
};

command_registry::CommandMetadata CertMetadata() {
  command_registry::CommandMetadata metadata;
  metadata.Name = "cert";
  metadata.Description = i18n::T("List certificate info for the specified domain");
  metadata.Usage = i18n::T("${COMMAND_NAME} security cert DOMAIN");
  return metadata;
}

command_registry::CommandMetadata CertAddMetadata() {
  command_registry::CommandMetadata metadata;
  metadata.Name = "cert-add";
  metadata.Description = i18n::T("Add certificate to the specified domain in current organization");
  metadata.Usage = i18n::T(
      "${COMMAND_NAME} security cert-add DOMAIN -k PRIVATE_KEY_FILE -c CERT_FILE [-p PASSWORD] "
      "[-i INTERMEDIATE_CERT_FILE] [-t TRUST_STORE_FILE]");
  metadata.Flags = {
      cmdline::StringFlag("k", i18n::T("Private key file location")),
      cmdline::StringFlag("c", i18n::T("Certificate file location")),
      cmdline::StringFlag("p", i18n::T("Password for the certificate")),
      cmdline::StringFlag("i", i18n::T("Intermediate certificate file location")),
      cmdline::StringFlag("t", i18n::T("Trust store file location")),
  };
  return metadata;
}

command_registry::CommandMetadata CertRemoveMetadata() {
  command_registry::CommandMetadata metadata;
  metadata.Name = "cert-remove";
  metadata.Description =
      i18n::T("Remove certificate from the specified domain in current organization");
  metadata.Usage = i18n::T("${COMMAND_NAME} security cert-remove DOMAIN");
  metadata.Flags = {cmdline::BoolFlag("f", i18n::T("Force deletion without confirmation"))};
  return metadata;
}

}  // namespace

std::unique_ptr<Command> NewCertCommand(SharedServices& services) {
  return std::make_unique<SecurityCommand>(services, &app::NewCertCommand, &CertMetadata);
}

std::unique_ptr<Command> NewCertAddCommand(SharedServices& services) {
  return std::make_unique<SecurityCommand>(services, &app::NewCertAddCommand, &CertAddMetadata);
}

std::unique_ptr<Command> NewCertRemoveCommand(SharedServices& services) {
  return std::make_unique<SecurityCommand>(services, &app::NewCertRemoveCommand,
                                           &CertRemoveMetadata);
}

}  // namespace zt::commands::security
