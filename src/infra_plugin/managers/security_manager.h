// The security manager: the account's SSH keys and SSL certificates. Each operation makes at
// most one call, with its id, mask or filter on its own copy of a service value, and gives the
// API's records or its error back unchanged. It prints nothing.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "infra_api/datatypes/records/Security_Certificate.h"
#include "infra_api/datatypes/records/Security_Ssh_Key.h"
#include "infra_api/services/account.h"
#include "infra_api/services/security.h"
#include "toolkit/error.h"

namespace zt::infra_plugin::managers {

namespace datatypes = infra_api::datatypes;

class SecurityManager {
 public:
  virtual ~SecurityManager() = default;

  virtual Result<datatypes::Security_Certificate> AddCertificate(
      const datatypes::Security_Certificate& certificate) = 0;
  // All three texts are sent, empty ones as empty strings.
  virtual Result<datatypes::Security_Ssh_Key> AddSSHKey(const std::string& key,
                                                        const std::string& label,
                                                        const std::string& note) = 0;
  virtual Status DeleteSSHKey(std::int64_t key_id) = 0;
  // Sent under the record's own id (which it must hold), with the fields it holds.
  virtual Status EditCertificate(const datatypes::Security_Certificate& certificate) = 0;
  // An empty text leaves that field as it is; with both empty an empty record still goes.
  virtual Status EditSSHKey(std::int64_t key_id, const std::string& label,
                            const std::string& note) = 0;
  virtual Result<datatypes::Security_Certificate> GetCertificate(std::int64_t certificate_id) = 0;
  virtual Result<datatypes::Security_Ssh_Key> GetSSHKey(std::int64_t key_id) = 0;
  virtual Result<std::vector<std::int64_t>> GetSSHKeyIDsFromLabel(const std::string& label) = 0;
  // "", "all", "valid" or "expired"; anything else is "Invalid method." without a call.
  virtual Result<std::vector<datatypes::Security_Certificate>> ListCertificates(
      const std::string& status) = 0;
  // An empty label lists every key.
  virtual Result<std::vector<datatypes::Security_Ssh_Key>> ListSSHKeys(
      const std::string& label) = 0;
  virtual Status RemoveCertificate(std::int64_t certificate_id) = 0;
};

class securityManager : public SecurityManager {
 public:
  explicit securityManager(infra_api::session::Session& session);

  Result<datatypes::Security_Certificate> AddCertificate(
      const datatypes::Security_Certificate& certificate) override;
  Result<datatypes::Security_Ssh_Key> AddSSHKey(const std::string& key, const std::string& label,
                                                const std::string& note) override;
  Status DeleteSSHKey(std::int64_t key_id) override;
  Status EditCertificate(const datatypes::Security_Certificate& certificate) override;
  Status EditSSHKey(std::int64_t key_id, const std::string& label,
                    const std::string& note) override;
  Result<datatypes::Security_Certificate> GetCertificate(std::int64_t certificate_id) override;
  Result<datatypes::Security_Ssh_Key> GetSSHKey(std::int64_t key_id) override;
  Result<std::vector<std::int64_t>> GetSSHKeyIDsFromLabel(const std::string& label) override;
  Result<std::vector<datatypes::Security_Certificate>> ListCertificates(
      const std::string& status) override;
  Result<std::vector<datatypes::Security_Ssh_Key>> ListSSHKeys(const std::string& label) override;
  Status RemoveCertificate(std::int64_t certificate_id) override;

  infra_api::services::Security_Ssh_Key SSHKeyService;
  infra_api::services::Security_Certificate CertificateService;
  infra_api::services::Account AccountService;
};

std::unique_ptr<SecurityManager> NewSecurityManager(infra_api::session::Session& session);

}  // namespace zt::infra_plugin::managers
