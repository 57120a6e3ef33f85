/*
 * Carries out DNS work through four API services built from one session: zones, resource records,
 * the account and virtual servers. Plain operations are one request each, with the id, mask or
 * filter set on the service first. The synchronisations build on them: they look up the existing
 * records, then edit the one that matches or create a new one. A and AAAA records are searched for
 * in a zone the caller names, while a PTR record's zone is found through the server itself. Errors
 * from a request are passed up and end the operation at that point.
 */
#include "infra_plugin/managers/dns_manager.h"

#include "infra_api/datatypes/records/Network_Subnet_IpAddress.h"
#include "infra_api/datatypes/records/Virtual_Guest_Network_Component.h"
#include "infra_api/filter/filter.h"
#include "infra_plugin/i18n/i18n.h"

#ifndef ZT_DNS_PRIMARY_NAME_SERVER
// The build can define its own value for each of these three names; the ones here apply only when
// it does not. A trailing dot is optional, since CreateZone adds or strips it as each record
// needs.
#define ZT_DNS_PRIMARY_NAME_SERVER "ns1.dns.skarneth.cloud.zantrel.com"
#endif
#ifndef ZT_DNS_SECONDARY_NAME_SERVER
#define ZT_DNS_SECONDARY_NAME_SERVER "ns2.dns.skarneth.cloud.zantrel.com"
#endif
#ifndef ZT_DNS_ZONE_CONTACT
#define ZT_DNS_ZONE_CONTACT "support.skarneth.cloud.zantrel.com"
#endif

namespace zt::infra_plugin::managers {
namespace {

using i18n::T;

// One day in seconds, given to the SOA and NS records of a new zone.
constexpr std::int64_t kDefaultZoneTtl = 86400;
// Replaces a TTL of exactly 0 in CreateResourceRecord; it is not a lower bound, so a TTL of 30 is
// sent as 30.
constexpr std::int64_t kSmallestTtl = 60;

// Adds the closing dot of a fully qualified name only when it is missing: "a.b" and "a.b." both
// give "a.b.".
std::string Absolute(const std::string& name) {
  return !name.empty() && name.back() == '.' ? name : name + ".";
}
// The counterpart of Absolute: strips every trailing dot, so "a.b." gives "a.b" and a name of dots
// alone becomes empty.
std::string Relative(std::string name) {
  while (!name.empty() && name.back() == '.') name.pop_back();
  return name;
}

// Leaves Host and DomainId unset, as the record is sent inside its new zone and that zone has no
// id yet.
datatypes::Dns_Domain_ResourceRecord DefaultRecord(std::string type, std::string data) {
  datatypes::Dns_Domain_ResourceRecord record;
  record.Type = std::move(type);
  record.Data = std::move(data);
  record.Ttl = kDefaultZoneTtl;
  return record;
}

// Used only in error messages, where "-" marks a server without an id.
std::string VsId(const datatypes::Virtual_Guest& server) {
  return server.Id ? std::to_string(*server.Id) : std::string("-");
}

}  // namespace

ZoneDefaults BuiltInZoneDefaults() {
  return {ZT_DNS_PRIMARY_NAME_SERVER, ZT_DNS_SECONDARY_NAME_SERVER, ZT_DNS_ZONE_CONTACT};
}

DNSmanager::DNSmanager(infra_api::session::Session& session)
    : DomainService(infra_api::services::GetDnsDomainService(session)),
      ResourceRecordService(infra_api::services::GetDnsDomainResourceRecordService(session)),
      AccountService(infra_api::services::GetAccountService(session)),
      VirtualServerService(infra_api::services::GetVirtualGuestService(session)) {}

std::unique_ptr<DNSManager> NewDNSManager(infra_api::session::Session& session) {
  return std::make_unique<DNSmanager>(session);
}

Result<datatypes::Dns_Domain_ResourceRecord> DNSmanager::CreateResourceRecord(
    std::int64_t zone_id, const std::string& host, const std::string& record_type,
    const std::string& data, std::int64_t ttl, std::optional<std::int64_t> priority) {
  datatypes::Dns_Domain_ResourceRecord record;
  record.DomainId = zone_id;
  record.Host = host;
  record.Type = record_type;
  record.Data = data;
  record.Ttl = ttl == 0 ? kSmallestTtl : ttl;
  record.Priority = priority;
  return ResourceRecordService.CreateObject(record);
}

Result<datatypes::Dns_Domain> DNSmanager::CreateZone(const std::string& name) {
  datatypes::Dns_Domain zone;
  zone.Name = name;
  // The SOA data is the primary name server and the contact, both with a closing dot and parted by
  // one space; the NS records carry their names without it. The records travel with the zone, so a
  // single request creates everything.
  zone.ResourceRecords = {
      DefaultRecord("SOA",
                    Absolute(Defaults.PrimaryNameServer) + " " + Absolute(Defaults.ZoneContact)),
      DefaultRecord("NS", Relative(Defaults.PrimaryNameServer)),
      DefaultRecord("NS", Relative(Defaults.SecondaryNameServer)),
  };
  return DomainService.CreateObject(zone);
}

Status DNSmanager::DeleteResourceRecord(std::int64_t record_id) {
  // Only a failed call is reported; the value in a successful answer is dropped.
  auto answer = ResourceRecordService.Id(record_id).DeleteObject();
  if (!answer) return Fail(answer.error());
  return {};
}

Status DNSmanager::DeleteZone(std::int64_t zone_id) {
  auto answer = DomainService.Id(zone_id).DeleteObject();
  if (!answer) return Fail(answer.error());
  return {};
}

Result<std::string> DNSmanager::DumpZone(std::int64_t zone_id) {
  return DomainService.Id(zone_id).GetZoneFileContents();
}

Status DNSmanager::EditResourceRecord(datatypes::Dns_Domain_ResourceRecord record) {
  // The id is set on a local copy, so the member service is not reassigned and later calls start
  // without this id.
  auto service = ResourceRecordService;
  if (record.Id) service = service.Id(*record.Id);
  auto answer = service.EditObject(record);
  if (!answer) return Fail(answer.error());
  return {};
}

Result<datatypes::Dns_Domain_ResourceRecord> DNSmanager::GetResourceRecord(std::int64_t record_id) {
  return ResourceRecordService.Id(record_id).GetObject();
}

Result<datatypes::Dns_Domain> DNSmanager::GetZone(std::int64_t zone_id, bool include_records) {
  auto service = DomainService.Id(zone_id);
  // The records have to be asked for by mask; without the flag the request carries no mask.
  if (include_records) service = service.Mask("resourceRecords");
  return service.GetObject();
}

Result<std::int64_t> DNSmanager::GetZoneIdFromName(const std::string& name) {
  // The name travels as a JSON string, unchanged: quotes and backslashes cannot change the
  // filter's shape.
  std::string filter =
      infra_api::filter::Filters{infra_api::filter::Path("domains.name").Eq(name)}.Build();
  auto zones = AccountService.Mask("id").Filter(filter).GetDomains();
  if (!zones) return Fail(zones.error());
  // No match and several matches end in the same message, and so does a single zone that came
  // without an id.
  if (zones->size() != 1 || !zones->front().Id) {
    return Fail(
        T("Failed to find ID for domain: {{.Domain}} on your account.", {{"Domain", name}}));
  }
  return *zones->front().Id;
}

Result<std::vector<datatypes::Dns_Domain_ResourceRecord>> DNSmanager::ListResourceRecords(
    std::int64_t zone_id, const std::string& record_type, const std::string& host,
    const std::string& data, std::int64_t ttl) {
  // The conditions given are combined in one filter. Their paths start at "resourceRecords"
  // because the request is made on the zone, not on the record service.
  infra_api::filter::Filters filters;
  if (!data.empty()) filters.push_back(infra_api::filter::Path("resourceRecords.data").Eq(data));
  if (!host.empty()) filters.push_back(infra_api::filter::Path("resourceRecords.host").Eq(host));
  if (ttl != 0) filters.push_back(infra_api::filter::Path("resourceRecords.ttl").Eq(ttl));
  if (!record_type.empty()) {
    filters.push_back(infra_api::filter::Path("resourceRecords.type").Eq(record_type));
  }
  return DomainService.Id(zone_id).Filter(filters.Build()).GetResourceRecords();
}

Result<std::vector<datatypes::Dns_Domain>> DNSmanager::ListZones() {
  return AccountService.GetDomains();
}

// Looks for records with this type, host and address: none means create, one means edit, and more
// than one is refused before anything is changed. The TTL is left out of the search by passing 0,
// so a record that differs only in its TTL is found and updated.
Status DNSmanager::SyncAddressRecord(const datatypes::Virtual_Guest& server,
                                     const std::string& address, const std::string& record_type,
                                     std::int64_t zone_id, std::int64_t ttl,
                                     const char* several_message) {
  std::string host = server.Hostname.value_or("");
  auto records = ListResourceRecords(zone_id, record_type, host, address, 0);
  if (!records) return Fail(records.error());
  if (records->empty()) {
    auto created = CreateResourceRecord(zone_id, host, record_type, address, ttl, std::nullopt);
    if (!created) return Fail(created.error());
    return {};
  }
  if (records->size() > 1) {
    return Fail(T(several_message, {{"Num", std::to_string(records->size())}}));
  }
  // Starts from the record as found, so its id and other fields go back with the edit.
  datatypes::Dns_Domain_ResourceRecord record = records->front();
  record.Host = host;
  record.Data = address;
  record.Ttl = ttl;
  return EditResourceRecord(std::move(record));
}

Status DNSmanager::SyncARecord(datatypes::Virtual_Guest server, std::int64_t zone_id,
                               std::int64_t ttl) {
  if (!server.PrimaryIpAddress) {
    return Fail(T("No primary IP address associated with virtual server instance: {{.VsId}}.",
                  {{"VsId", VsId(server)}}));
  }
  return SyncAddressRecord(server, *server.PrimaryIpAddress, "a", zone_id, ttl,
                           "Aborting A record sync, found {{.Num}} A records exists!");
}

Status DNSmanager::SyncAAAARecord(datatypes::Virtual_Guest server, std::int64_t zone_id,
                                  std::int64_t ttl) {
  const auto& component = server.PrimaryNetworkComponent;
  // The tests run from the outside in, each guarding the access that follows, so a server without
  // a public component gets the message as well.
  if (!component || !component->PrimaryVersion6IpAddressRecord ||
      !component->PrimaryVersion6IpAddressRecord->IpAddress) {
    return Fail(T("No IP V6 address associated with virtual server instance: {{.VsId}}.",
                  {{"VsId", VsId(server)}}));
  }
  return SyncAddressRecord(server, *component->PrimaryVersion6IpAddressRecord->IpAddress, "aaaa",
                           zone_id, ttl,
                           "Aborting AAAA record sync, found {{.Num}} AAAA records exists!");
}

Status DNSmanager::SyncPTRRecord(datatypes::Virtual_Guest server, std::int64_t ttl) {
  if (!server.PrimaryIpAddress) {
    return Fail(T("No primary IP address associated with virtual server instance: {{.VsId}}.",
                  {{"VsId", VsId(server)}}));
  }
  const std::string& address = *server.PrimaryIpAddress;
  // The PTR host is the last part of the address: one ending in ".25" gives "25". Without a dot,
  // rfind returns npos, adding 1 wraps to 0, and the whole text is used.
  std::string host = address.substr(address.rfind('.') + 1);
  auto service = VirtualServerService;
  if (server.Id) service = service.Id(*server.Id);
  auto zones = service.GetReverseDomainRecords();
  if (!zones) return Fail(zones.error());
  if (zones->empty()) return Fail(T("Domain record is not found."));
  // Only the first reverse zone is searched, and a new record would go there too.
  const datatypes::Dns_Domain& reverse = zones->front();
  std::string name = server.FullyQualifiedDomainName.value_or("");
  // value_or yields a copy that lives as long as the loop, and an empty list when the zone came
  // without records. The first record with the host is edited and ends the method, so the creation
  // below runs only when none matched.
  for (const auto& found :
       reverse.ResourceRecords.value_or(std::vector<datatypes::Dns_Domain_ResourceRecord>{})) {
    if (found.Host != host) continue;
    datatypes::Dns_Domain_ResourceRecord record = found;
    record.Ttl = ttl;
    record.Data = name;
    // Cleared so that the value read is not sent back with the edit.
    record.IsGatewayAddress.reset();
    return EditResourceRecord(std::move(record));
  }
  auto created = CreateResourceRecord(reverse.Id.value_or(0), host, "ptr", name, ttl, std::nullopt);
  if (!created) return Fail(created.error());
  return {};
}

}  // namespace zt::infra_plugin::managers
