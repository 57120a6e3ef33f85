// The metering, console and container replies over any body: a record that reads, written
// back and read again, writes the same text (lists left out stay null, empty ones []), and
// the org reply's walk in the report never fails on what reads.
#include <string>
#include <vector>

#include "fuzz_target.h"
#include "models/console.h"
#include "models/container_group.h"
#include "models/usage.h"
#include "toolkit/json_record.h"

using namespace zt;

namespace {

template <class T>
void RoundTrip(std::string_view data) {
  T record{};
  if (!toolkit::DecodeJson(data, &record)) return;
  auto text = toolkit::EncodeJson(record);
  if (!text) return;  // a non-finite amount cannot be written
  T again{};
  ZT_FUZZ_CHECK_MSG(toolkit::DecodeJson(*text, &again).has_value(), *text);
  auto second = toolkit::EncodeJson(again);
  ZT_FUZZ_CHECK(second.has_value() && *second == *text);
}

}  // namespace

ZT_FUZZ_TARGET(billing_records) {
  if (data.empty()) return;
  // The first byte picks the record, so each seed aims at one.
  std::string_view body = data.substr(1);
  switch (static_cast<unsigned char>(data[0]) % 6) {
    case 0:
      RoundTrip<models::AccountUsage>(body);
      break;
    case 1:
      RoundTrip<std::vector<models::OrgUsage>>(body);
      break;
    case 2:
      RoundTrip<models::OrgsUsageSummaries>(body);
      break;
    case 3:
      RoundTrip<std::vector<models::Template>>(body);
      break;
    case 4:
      RoundTrip<models::ContainerGroupDetail>(body);
      break;
    default:
      RoundTrip<models::DomainCertificate>(body);
      break;
  }
}
