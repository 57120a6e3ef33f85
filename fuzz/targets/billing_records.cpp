// The metering, console and container replies over any body: a record that reads, written
// back and read again, writes the same text (lists left out stay null, empty ones []), and
// the org reply's walk in the report never fails on what reads.
#include <string>
#include <vector>

#include "api/models/console.h"
#include "api/models/container_group.h"
#include "api/models/usage.h"
#include "fuzz_target.h"
#include "record_round_trip.h"
#include "toolkit/json_record.h"

namespace billing_records_target {

using namespace zt;

ZT_FUZZ_TARGET(billing_records) {
  if (data.empty()) return;
  // The first byte picks the record, so each seed aims at one.
  std::string_view body = data.substr(1);
  switch (static_cast<unsigned char>(data[0]) % 6) {
    case 0:
      fuzz::CheckRecordRoundTrip<api::models::AccountUsage>(body, false);
      break;
    case 1:
      fuzz::CheckRecordRoundTrip<std::vector<api::models::OrgUsage>>(body, false);
      break;
    case 2:
      fuzz::CheckRecordRoundTrip<api::models::OrgsUsageSummaries>(body, false);
      break;
    case 3:
      fuzz::CheckRecordRoundTrip<std::vector<api::models::Template>>(body, false);
      break;
    case 4:
      fuzz::CheckRecordRoundTrip<api::models::ContainerGroupDetail>(body, false);
      break;
    default:
      fuzz::CheckRecordRoundTrip<api::models::DomainCertificate>(body, false);
      break;
  }
}

}  // namespace billing_records_target
