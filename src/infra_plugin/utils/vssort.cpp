/*
 * Supplies the orderings for lists of virtual guests. Each constructor passes its vector and a
 * less-than lambda to SortOrder, and the lambda has LessBy compare one key with the kFirst mode
 * for absent values. Apart from the datacenter name, which lies on a linked Location, the keys are
 * direct fields of the guest. Ids, processors and memory are compared as numbers and the remaining
 * keys as text.
 */
#include "infra_plugin/utils/vssort.h"

namespace zt::infra_plugin::utils {

using namespace infra_api::datatypes;
using sort_keys::Absent;
using sort_keys::Field;
using sort_keys::Follow;
using sort_keys::Kind;
using sort_keys::LessBy;

VirtualGuestById::VirtualGuestById(std::vector<Virtual_Guest>& records)
    : SortOrder(records, [](const Virtual_Guest& a, const Virtual_Guest& b) {
        return LessBy<Kind::kNumber, Absent::kFirst>(
            a, b, [](const Virtual_Guest& r) { return Field(r.Id); });
      }) {}

VirtualGuestByHostname::VirtualGuestByHostname(std::vector<Virtual_Guest>& records)
    : SortOrder(records, [](const Virtual_Guest& a, const Virtual_Guest& b) {
        return LessBy<Kind::kText, Absent::kFirst>(
            a, b, [](const Virtual_Guest& r) { return Field(r.Hostname); });
      }) {}

// Domain is a key of its own: guests in one domain have equal keys, and Hostname is not used to
// order them further.
VirtualGuestByDomain::VirtualGuestByDomain(std::vector<Virtual_Guest>& records)
    : SortOrder(records, [](const Virtual_Guest& a, const Virtual_Guest& b) {
        return LessBy<Kind::kText, Absent::kFirst>(
            a, b, [](const Virtual_Guest& r) { return Field(r.Domain); });
      }) {}

// The only linked key in this group: Datacenter leads to a Location, whose Name is compared.
VirtualGuestByDatacenter::VirtualGuestByDatacenter(std::vector<Virtual_Guest>& records)
    : SortOrder(records, [](const Virtual_Guest& a, const Virtual_Guest& b) {
        return LessBy<Kind::kText, Absent::kFirst>(
            a, b, [](const Virtual_Guest& r) { return Follow(&r, &Virtual_Guest::Datacenter, &Location::Name); });
      }) {}

VirtualGuestByCPU::VirtualGuestByCPU(std::vector<Virtual_Guest>& records)
    : SortOrder(records, [](const Virtual_Guest& a, const Virtual_Guest& b) {
        return LessBy<Kind::kNumber, Absent::kFirst>(
            a, b, [](const Virtual_Guest& r) { return Field(r.MaxCpu); });
      }) {}

// MaxMemory is compared as a number, so 8192 comes before 16384; in character order "16384" would
// come first.
VirtualGuestByMemory::VirtualGuestByMemory(std::vector<Virtual_Guest>& records)
    : SortOrder(records, [](const Virtual_Guest& a, const Virtual_Guest& b) {
        return LessBy<Kind::kNumber, Absent::kFirst>(
            a, b, [](const Virtual_Guest& r) { return Field(r.MaxMemory); });
      }) {}

VirtualGuestByPrimaryIp::VirtualGuestByPrimaryIp(std::vector<Virtual_Guest>& records)
    : SortOrder(records, [](const Virtual_Guest& a, const Virtual_Guest& b) {
        return LessBy<Kind::kText, Absent::kFirst>(
            a, b, [](const Virtual_Guest& r) { return Field(r.PrimaryIpAddress); });
      }) {}

// Reads the backend address, while VirtualGuestByPrimaryIp reads PrimaryIpAddress, so the two can
// order the same guests differently. Both treat the address as a single string.
VirtualGuestByBackendIp::VirtualGuestByBackendIp(std::vector<Virtual_Guest>& records)
    : SortOrder(records, [](const Virtual_Guest& a, const Virtual_Guest& b) {
        return LessBy<Kind::kText, Absent::kFirst>(
            a, b, [](const Virtual_Guest& r) { return Field(r.PrimaryBackendIpAddress); });
      }) {}

}  // namespace zt::infra_plugin::utils
