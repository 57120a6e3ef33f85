/*
 * Supplies the orderings for lists of physical servers. Each constructor gives SortOrder the
 * vector and a less-than lambda, which leaves the comparison to LessBy and says only which key to
 * read and how. Keys found on the server record itself use Field with the kFirst mode for absent
 * values. Keys that lie on linked records use Follow with kById instead, so the two groups treat a
 * server without a key differently.
 */
#include "infra_plugin/utils/hardwaresort.h"

namespace zt::infra_plugin::utils {

using namespace infra_api::datatypes;
using sort_keys::Absent;
using sort_keys::Field;
using sort_keys::Follow;
using sort_keys::Kind;
using sort_keys::LessBy;

HardwareById::HardwareById(std::vector<Hardware_Server>& records)
    : SortOrder(records, [](const Hardware_Server& a, const Hardware_Server& b) {
        return LessBy<Kind::kNumber, Absent::kFirst>(
            a, b, [](const Hardware_Server& r) { return Field(r.Id); });
      }) {}

// GlobalIdentifier is compared as text, so this order is unrelated to the numeric one that
// HardwareById gives.
HardwareByGuid::HardwareByGuid(std::vector<Hardware_Server>& records)
    : SortOrder(records, [](const Hardware_Server& a, const Hardware_Server& b) {
        return LessBy<Kind::kText, Absent::kFirst>(
            a, b, [](const Hardware_Server& r) { return Field(r.GlobalIdentifier); });
      }) {}

HardwareByHostname::HardwareByHostname(std::vector<Hardware_Server>& records)
    : SortOrder(records, [](const Hardware_Server& a, const Hardware_Server& b) {
        return LessBy<Kind::kText, Absent::kFirst>(
            a, b, [](const Hardware_Server& r) { return Field(r.Hostname); });
      }) {}

HardwareByDomain::HardwareByDomain(std::vector<Hardware_Server>& records)
    : SortOrder(records, [](const Hardware_Server& a, const Hardware_Server& b) {
        return LessBy<Kind::kText, Absent::kFirst>(
            a, b, [](const Hardware_Server& r) { return Field(r.Domain); });
      }) {}

// The key is the physical core amount, not the number of processors: a server with 16 cores
// follows one with 8, however many chips hold them.
HardwareByCPU::HardwareByCPU(std::vector<Hardware_Server>& records)
    : SortOrder(records, [](const Hardware_Server& a, const Hardware_Server& b) {
        return LessBy<Kind::kNumber, Absent::kFirst>(
            a, b, [](const Hardware_Server& r) { return Field(r.ProcessorPhysicalCoreAmount); });
      }) {}

// As a number, 64 comes before 128; in character order "128" would come first.
HardwareByMemory::HardwareByMemory(std::vector<Hardware_Server>& records)
    : SortOrder(records, [](const Hardware_Server& a, const Hardware_Server& b) {
        return LessBy<Kind::kNumber, Absent::kFirst>(
            a, b, [](const Hardware_Server& r) { return Field(r.MemoryCapacity); });
      }) {}

HardwareByPublicIP::HardwareByPublicIP(std::vector<Hardware_Server>& records)
    : SortOrder(records, [](const Hardware_Server& a, const Hardware_Server& b) {
        return LessBy<Kind::kText, Absent::kFirst>(
            a, b, [](const Hardware_Server& r) { return Field(r.PrimaryIpAddress); });
      }) {}

// Reads the backend address, while HardwareByPublicIP reads PrimaryIpAddress. Both pass the
// address as one piece of text.
HardwareByPrivateIP::HardwareByPrivateIP(std::vector<Hardware_Server>& records)
    : SortOrder(records, [](const Hardware_Server& a, const Hardware_Server& b) {
        return LessBy<Kind::kText, Absent::kFirst>(
            a, b, [](const Hardware_Server& r) { return Field(r.PrimaryBackendIpAddress); });
      }) {}

// The remote address is the one in NetworkManagementIpAddress, separate from the public and
// backend addresses used above.
HardwareByRemoteIP::HardwareByRemoteIP(std::vector<Hardware_Server>& records)
    : SortOrder(records, [](const Hardware_Server& a, const Hardware_Server& b) {
        return LessBy<Kind::kText, Absent::kFirst>(
            a, b, [](const Hardware_Server& r) { return Field(r.NetworkManagementIpAddress); });
      }) {}

// The status text lives on the linked Hardware_Status record, so this is one step away from the
// server. The absent mode is kById here, unlike the orders on direct fields.
HardwareByStatus::HardwareByStatus(std::vector<Hardware_Server>& records)
    : SortOrder(records, [](const Hardware_Server& a, const Hardware_Server& b) {
        return LessBy<Kind::kText, Absent::kById>(
            a, b, [](const Hardware_Server& r) { return Follow(&r, &Hardware_Server::HardwareStatus, &Hardware_Status::Status); });
      }) {}

// Goes through Datacenter to the Location's Name. Servers in one datacenter share a key, and no
// second key is given here to order them among themselves.
HardwareByLocation::HardwareByLocation(std::vector<Hardware_Server>& records)
    : SortOrder(records, [](const Hardware_Server& a, const Hardware_Server& b) {
        return LessBy<Kind::kText, Absent::kById>(
            a, b, [](const Hardware_Server& r) { return Follow(&r, &Hardware_Server::Datacenter, &Location::Name); });
      }) {}

// The creation order uses ProvisionDate, so it reflects when the server was provisioned, not when
// its order was placed.
HardwareByCreated::HardwareByCreated(std::vector<Hardware_Server>& records)
    : SortOrder(records, [](const Hardware_Server& a, const Hardware_Server& b) {
        return LessBy<Kind::kTime, Absent::kFirst>(
            a, b, [](const Hardware_Server& r) { return Field(r.ProvisionDate); });
      }) {}

// The creator is found through the billing data: billing item, order item, order, user record,
// then Username. The links must stay in this sequence because each member belongs to the record
// type reached just before it.
HardwareByCreatedBy::HardwareByCreatedBy(std::vector<Hardware_Server>& records)
    : SortOrder(records, [](const Hardware_Server& a, const Hardware_Server& b) {
        return LessBy<Kind::kText, Absent::kById>(
            a, b, [](const Hardware_Server& r) { return Follow(&r, &Hardware_Server::BillingItem, &Billing_Item::OrderItem, &Billing_Order_Item::Order, &Billing_Order::UserRecord, &User_Customer::Username); });
      }) {}

// The operating system's name sits behind the software component, its license and the license's
// description. Only that Name is the key; servers with the same name but different versions are
// not told apart here.
HardwareByOS::HardwareByOS(std::vector<Hardware_Server>& records)
    : SortOrder(records, [](const Hardware_Server& a, const Hardware_Server& b) {
        return LessBy<Kind::kText, Absent::kById>(
            a, b, [](const Hardware_Server& r) { return Follow(&r, &Hardware_Server::OperatingSystem, &Software_Component::SoftwareLicense, &Software_License::SoftwareDescription, &Software_Description::Name); });
      }) {}

}  // namespace zt::infra_plugin::utils
