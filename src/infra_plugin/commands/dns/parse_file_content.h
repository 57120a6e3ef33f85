// The zone of a zone file as "sk dns import" creates it: its name from the "$ORIGIN" first
// line, and its records as the DNS manager takes them (host relative to the zone, data by
// type, the zone's own SOA and NS records left out).
#pragma once

#include <string_view>
#include <vector>

#include "infra_api/datatypes/records/Dns_Domain.h"
#include "infra_api/datatypes/records/Dns_Domain_ResourceRecord.h"
#include "toolkit/error.h"

namespace zt::infra_plugin::commands::dns {

struct ParsedZone {
  infra_api::datatypes::Dns_Domain Zone;                                 // name and records
  std::vector<infra_api::datatypes::Dns_Domain_ResourceRecord> Records;  // in file order
};

Result<ParsedZone> parseFileContent(std::string_view content);

}  // namespace zt::infra_plugin::commands::dns
