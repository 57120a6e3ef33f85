/*
 * Turns each operation on SSH keys and certificates into a call on one of three service values,
 * all made from the same session. Work on a single record goes through the key or certificate
 * service bound to its id; an add has no id to bind yet. Listings go through the account service,
 * with a mask or filter where one applies. The look-up of key ids by label is built on the key
 * listing, so a change to that filter also changes which ids a label yields.
 */
#include "infra_plugin/managers/security_manager.h"

#include "infra_api/filter/filter.h"
#include "infra_plugin/i18n/i18n.h"
#include "infra_plugin/managers/kit.h"

namespace zt::infra_plugin::managers {
namespace {

constexpr const char* kCertificateListMask = "mask[id,commonName,validityDays,notes]";

}  // namespace

securityManager::securityManager(infra_api::session::Session& session)
    : SSHKeyService(infra_api::services::GetSecuritySshKeyService(session)),
      CertificateService(infra_api::services::GetSecurityCertificateService(session)),
      AccountService(infra_api::services::GetAccountService(session)) {}

std::unique_ptr<SecurityManager> NewSecurityManager(infra_api::session::Session& session) {
  // The caller owns the manager and holds it as a SecurityManager, whose virtual destructor makes
  // deleting through that pointer valid.
  return std::make_unique<securityManager>(session);
}

Result<datatypes::Security_Certificate> securityManager::AddCertificate(
    const datatypes::Security_Certificate& certificate) {
  return CertificateService.CreateObject(certificate);
}

Result<datatypes::Security_Ssh_Key> securityManager::AddSSHKey(const std::string& key,
                                                               const std::string& label,
                                                               const std::string& note) {
  datatypes::Security_Ssh_Key record;
  record.Key = key;
  record.Label = label;
  record.Notes = note;
  return SSHKeyService.CreateObject(record);
}

Status securityManager::DeleteSSHKey(std::int64_t key_id) {
  return Done(SSHKeyService.Id(key_id).DeleteObject());
}

Status securityManager::EditCertificate(const datatypes::Security_Certificate& certificate) {
  // The id goes on a local copy, so CertificateService stays unbound and the next call does not
  // inherit this certificate's id.
  auto service = CertificateService;
  if (certificate.Id) service = service.Id(*certificate.Id);
  return Done(service.EditObject(certificate));
}

Status securityManager::EditSSHKey(std::int64_t key_id, const std::string& label,
                                   const std::string& note) {
  datatypes::Security_Ssh_Key record;
  // An unset field is not the same as an empty text: AddSSHKey assigns empty texts and so sends
  // them, while here the test keeps them out of the record.
  if (!label.empty()) record.Label = label;
  if (!note.empty()) record.Notes = note;
  return Done(SSHKeyService.Id(key_id).EditObject(record));
}

Result<datatypes::Security_Certificate> securityManager::GetCertificate(
    std::int64_t certificate_id) {
  return CertificateService.Id(certificate_id).GetObject();
}

Result<datatypes::Security_Ssh_Key> securityManager::GetSSHKey(std::int64_t key_id) {
  return SSHKeyService.Id(key_id).GetObject();
}

Result<std::vector<std::int64_t>> securityManager::GetSSHKeyIDsFromLabel(const std::string& label) {
  auto keys = ListSSHKeys(label);
  if (!keys) return Fail(keys.error());
  std::vector<std::int64_t> ids;
  for (const auto& key : *keys) {
    // Keys without an id are skipped, so there can be fewer ids than keys. Keys that share the
    // label each give their id, and an empty listing gives an empty result, not an error.
    if (key.Id) ids.push_back(*key.Id);
  }
  return ids;
}

Result<std::vector<datatypes::Security_Certificate>> securityManager::ListCertificates(
    const std::string& status) {
  auto service = AccountService.Mask(kCertificateListMask);
  // The texts are compared exactly, so "Valid" matches none of them and ends in the error.
  if (status.empty() || status == "all") return service.GetSecurityCertificates();
  if (status == "valid") return service.GetValidSecurityCertificates();
  if (status == "expired") return service.GetExpiredSecurityCertificates();
  return Fail(i18n::T("Invalid method."));
}

Result<std::vector<datatypes::Security_Ssh_Key>> securityManager::ListSSHKeys(
    const std::string& label) {
  auto service = AccountService;
  // The label travels as a JSON string: quotes and backslashes cannot change the filter.
  if (!label.empty()) {
    service = service.Filter(
        infra_api::filter::Filters{infra_api::filter::Path("sshKeys.label").Eq(label)}.Build());
  }
  return service.GetSshKeys();
}

Status securityManager::RemoveCertificate(std::int64_t certificate_id) {
  return Done(CertificateService.Id(certificate_id).DeleteObject());
}

}  // namespace zt::infra_plugin::managers
