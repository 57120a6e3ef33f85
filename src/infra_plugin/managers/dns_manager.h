// The DNS manager: the one object through which the plug-in works on DNS zones (domains, to
// the API) and their resource records, and keeps a virtual server's A, AAAA and PTR
// records in step with its addresses. It prints nothing; an API error comes back unchanged.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "infra_api/datatypes/records/Dns_Domain.h"
#include "infra_api/datatypes/records/Dns_Domain_ResourceRecord.h"
#include "infra_api/datatypes/records/Virtual_Guest.h"
#include "infra_api/services/account.h"
#include "infra_api/services/dns.h"
#include "infra_api/services/virtual.h"
#include "toolkit/error.h"

namespace zt::infra_plugin::managers {

namespace datatypes = infra_api::datatypes;

class DNSManager {
 public:
  virtual ~DNSManager() = default;

  // A TTL of 0 becomes 60. The priority, when given, is sent as the record's "priority".
  virtual Result<datatypes::Dns_Domain_ResourceRecord> CreateResourceRecord(
      std::int64_t zone_id, const std::string& host, const std::string& record_type,
      const std::string& data, std::int64_t ttl,
      std::optional<std::int64_t> priority = std::nullopt) = 0;
  // The zone with the provider's SOA and two NS records.
  virtual Result<datatypes::Dns_Domain> CreateZone(const std::string& name) = 0;
  virtual Status DeleteResourceRecord(std::int64_t record_id) = 0;
  virtual Status DeleteZone(std::int64_t zone_id) = 0;
  virtual Result<std::string> DumpZone(std::int64_t zone_id) = 0;
  // The record goes whole, under its own id.
  virtual Status EditResourceRecord(datatypes::Dns_Domain_ResourceRecord record) = 0;
  virtual Result<datatypes::Dns_Domain_ResourceRecord> GetResourceRecord(
      std::int64_t record_id) = 0;
  virtual Result<datatypes::Dns_Domain> GetZone(std::int64_t zone_id, bool include_records) = 0;
  // The id of the one zone of the account with exactly this name.
  virtual Result<std::int64_t> GetZoneIdFromName(const std::string& name) = 0;
  // Empty texts and a TTL of 0 set no condition.
  virtual Result<std::vector<datatypes::Dns_Domain_ResourceRecord>> ListResourceRecords(
      std::int64_t zone_id, const std::string& record_type, const std::string& host,
      const std::string& data, std::int64_t ttl) = 0;
  virtual Result<std::vector<datatypes::Dns_Domain>> ListZones() = 0;
  virtual Status SyncAAAARecord(datatypes::Virtual_Guest server, std::int64_t zone_id,
                                std::int64_t ttl) = 0;
  virtual Status SyncARecord(datatypes::Virtual_Guest server, std::int64_t zone_id,
                             std::int64_t ttl) = 0;
  virtual Status SyncPTRRecord(datatypes::Virtual_Guest server, std::int64_t ttl) = 0;
};

// The name servers and contact that a new zone's default records name.
struct ZoneDefaults {
  std::string PrimaryNameServer;
  std::string SecondaryNameServer;
  std::string ZoneContact;
};
// The build's settings.
ZoneDefaults BuiltInZoneDefaults();

class DNSmanager : public DNSManager {
 public:
  explicit DNSmanager(infra_api::session::Session& session);

  Result<datatypes::Dns_Domain_ResourceRecord> CreateResourceRecord(
      std::int64_t zone_id, const std::string& host, const std::string& record_type,
      const std::string& data, std::int64_t ttl,
      std::optional<std::int64_t> priority = std::nullopt) override;
  Result<datatypes::Dns_Domain> CreateZone(const std::string& name) override;
  Status DeleteResourceRecord(std::int64_t record_id) override;
  Status DeleteZone(std::int64_t zone_id) override;
  Result<std::string> DumpZone(std::int64_t zone_id) override;
  Status EditResourceRecord(datatypes::Dns_Domain_ResourceRecord record) override;
  Result<datatypes::Dns_Domain_ResourceRecord> GetResourceRecord(std::int64_t record_id) override;
  Result<datatypes::Dns_Domain> GetZone(std::int64_t zone_id, bool include_records) override;
  Result<std::int64_t> GetZoneIdFromName(const std::string& name) override;
  Result<std::vector<datatypes::Dns_Domain_ResourceRecord>> ListResourceRecords(
      std::int64_t zone_id, const std::string& record_type, const std::string& host,
      const std::string& data, std::int64_t ttl) override;
  Result<std::vector<datatypes::Dns_Domain>> ListZones() override;
  Status SyncAAAARecord(datatypes::Virtual_Guest server, std::int64_t zone_id,
                        std::int64_t ttl) override;
  Status SyncARecord(datatypes::Virtual_Guest server, std::int64_t zone_id,
                     std::int64_t ttl) override;
  Status SyncPTRRecord(datatypes::Virtual_Guest server, std::int64_t ttl) override;

  infra_api::services::Dns_Domain DomainService;
  infra_api::services::Dns_Domain_ResourceRecord ResourceRecordService;
  infra_api::services::Account AccountService;
  infra_api::services::Virtual_Guest VirtualServerService;
  ZoneDefaults Defaults = BuiltInZoneDefaults();

 private:
  // The A and AAAA synchronisation: the address and the type differ.
  Status SyncAddressRecord(const datatypes::Virtual_Guest& server, const std::string& address,
                           const std::string& record_type, std::int64_t zone_id, std::int64_t ttl,
                           const char* several_message);
};

std::unique_ptr<DNSManager> NewDNSManager(infra_api::session::Session& session);

}  // namespace zt::infra_plugin::managers
