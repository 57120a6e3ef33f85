// Zone files as "sk dns import" reads them: any text either fails with a message or gives
// records the manager can send (a host, a type, never the zone's SOA or own NS records),
// under a zone name without a trailing dot.
#include "fuzz_target.h"
#include "infra_plugin/commands/dns/parse_file_content.h"

namespace dns_zone_file_target {

using namespace zt;

ZT_FUZZ_TARGET(dns_zone_file) {
  auto parsed = infra_plugin::commands::dns::parseFileContent(data);
  if (!parsed) {
    ZT_FUZZ_CHECK(!parsed.error().message().empty());
    return;
  }
  std::string name = parsed->Zone.Name.value_or("");
  ZT_FUZZ_CHECK_MSG(name.empty() || name.back() != '.', name);
  for (const auto& record : parsed->Records) {
    ZT_FUZZ_CHECK(record.Host.has_value() && !record.Host->empty());
    ZT_FUZZ_CHECK(record.Type.has_value() && !record.Type->empty());
    ZT_FUZZ_CHECK(record.Type != "SOA");
    ZT_FUZZ_CHECK(!(record.Type == "NS" && record.Host == "@"));
    ZT_FUZZ_CHECK(record.Data.has_value() && record.Ttl.has_value());
  }
}

}  // namespace dns_zone_file_target
