/*
 * Supplies the orderings for security groups, for their rules and for the network interfaces bound
 * to them. Each constructor passes its vector and a less-than lambda to SortOrder; the lambda
 * tells LessBy the key kind, the absent mode and how to reach the key. The orders on a group's or
 * rule's own Id use kFirst, and the others use kById. Group and rule keys are direct fields, while
 * interface keys are reached through the binding's linked network component.
 */
#include "infra_plugin/utils/securitygroupsort.h"

namespace zt::infra_plugin::utils {

using namespace infra_api::datatypes;
using sort_keys::Absent;
using sort_keys::Field;
using sort_keys::Follow;
using sort_keys::Kind;
using sort_keys::LessBy;

// Id is the key itself here, so the mode is kFirst and not the kById used by the other group
// orders.
GroupById::GroupById(std::vector<Network_SecurityGroup>& records)
    : SortOrder(records, [](const Network_SecurityGroup& a, const Network_SecurityGroup& b) {
        return LessBy<Kind::kNumber, Absent::kFirst>(
            a, b, [](const Network_SecurityGroup& r) { return Field(r.Id); });
      }) {}

// No id extractor is passed along with Name, so whatever kById needs must come from the two
// records themselves.
GroupByName::GroupByName(std::vector<Network_SecurityGroup>& records)
    : SortOrder(records, [](const Network_SecurityGroup& a, const Network_SecurityGroup& b) {
        return LessBy<Kind::kText, Absent::kById>(
            a, b, [](const Network_SecurityGroup& r) { return Field(r.Name); });
      }) {}

// Two groups with the same description have equal keys; the lambda names no further field to order
// them by.
GroupByDescription::GroupByDescription(std::vector<Network_SecurityGroup>& records)
    : SortOrder(records, [](const Network_SecurityGroup& a, const Network_SecurityGroup& b) {
        return LessBy<Kind::kText, Absent::kById>(
            a, b, [](const Network_SecurityGroup& r) { return Field(r.Description); });
      }) {}

// CreateDate takes the time kind, but shares the kById mode with Name and Description, so the kind
// and the absent mode are chosen independently.
GroupByCreated::GroupByCreated(std::vector<Network_SecurityGroup>& records)
    : SortOrder(records, [](const Network_SecurityGroup& a, const Network_SecurityGroup& b) {
        return LessBy<Kind::kTime, Absent::kById>(
            a, b, [](const Network_SecurityGroup& r) { return Field(r.CreateDate); });
      }) {}

RuleById::RuleById(std::vector<Network_SecurityGroup_Rule>& records)
    : SortOrder(records, [](const Network_SecurityGroup_Rule& a, const Network_SecurityGroup_Rule& b) {
        return LessBy<Kind::kNumber, Absent::kFirst>(
            a, b, [](const Network_SecurityGroup_Rule& r) { return Field(r.Id); });
      }) {}

// RemoteIp is compared as one string, so the order follows its text and not the numeric value of
// the address.
RuleByRemoteIp::RuleByRemoteIp(std::vector<Network_SecurityGroup_Rule>& records)
    : SortOrder(records, [](const Network_SecurityGroup_Rule& a, const Network_SecurityGroup_Rule& b) {
        return LessBy<Kind::kText, Absent::kById>(
            a, b, [](const Network_SecurityGroup_Rule& r) { return Field(r.RemoteIp); });
      }) {}

// This is the Id of the group that the rule refers to, not the rule's own Id, so several rules can
// share one key. It is numeric, unlike RemoteIp.
RuleByRemoteGroupId::RuleByRemoteGroupId(std::vector<Network_SecurityGroup_Rule>& records)
    : SortOrder(records, [](const Network_SecurityGroup_Rule& a, const Network_SecurityGroup_Rule& b) {
        return LessBy<Kind::kNumber, Absent::kById>(
            a, b, [](const Network_SecurityGroup_Rule& r) { return Field(r.RemoteGroupId); });
      }) {}

// Direction holds few distinct values, so this order mainly gathers rules into blocks; the order
// inside a block is not set by this key.
RuleByDirection::RuleByDirection(std::vector<Network_SecurityGroup_Rule>& records)
    : SortOrder(records, [](const Network_SecurityGroup_Rule& a, const Network_SecurityGroup_Rule& b) {
        return LessBy<Kind::kText, Absent::kById>(
            a, b, [](const Network_SecurityGroup_Rule& r) { return Field(r.Direction); });
      }) {}

RuleByEtherType::RuleByEtherType(std::vector<Network_SecurityGroup_Rule>& records)
    : SortOrder(records, [](const Network_SecurityGroup_Rule& a, const Network_SecurityGroup_Rule& b) {
        return LessBy<Kind::kText, Absent::kById>(
            a, b, [](const Network_SecurityGroup_Rule& r) { return Field(r.Ethertype); });
      }) {}

// Ports are compared as numbers, so 80 comes before 443; in character order "443" would come
// first.
RuleByMinPort::RuleByMinPort(std::vector<Network_SecurityGroup_Rule>& records)
    : SortOrder(records, [](const Network_SecurityGroup_Rule& a, const Network_SecurityGroup_Rule& b) {
        return LessBy<Kind::kNumber, Absent::kById>(
            a, b, [](const Network_SecurityGroup_Rule& r) { return Field(r.PortRangeMin); });
      }) {}

// Looks at the upper bound alone. Of the ranges 1-65535 and 80-443, this order puts 80-443 first,
// while RuleByMinPort puts 1-65535 first.
RuleByMaxPort::RuleByMaxPort(std::vector<Network_SecurityGroup_Rule>& records)
    : SortOrder(records, [](const Network_SecurityGroup_Rule& a, const Network_SecurityGroup_Rule& b) {
        return LessBy<Kind::kNumber, Absent::kById>(
            a, b, [](const Network_SecurityGroup_Rule& r) { return Field(r.PortRangeMax); });
      }) {}

// The protocol is compared by its text, so its order is that of the names and not of protocol
// numbers.
RuleByProtocol::RuleByProtocol(std::vector<Network_SecurityGroup_Rule>& records)
    : SortOrder(records, [](const Network_SecurityGroup_Rule& a, const Network_SecurityGroup_Rule& b) {
        return LessBy<Kind::kText, Absent::kById>(
            a, b, [](const Network_SecurityGroup_Rule& r) { return Field(r.Protocol); });
      }) {}

// The key is the Id of the linked network component, not an id of the binding record that is being
// sorted.
InterfaceByInterfaceId::InterfaceByInterfaceId(std::vector<Virtual_Network_SecurityGroup_NetworkComponentBinding>& records)
    : SortOrder(records, [](const Virtual_Network_SecurityGroup_NetworkComponentBinding& a, const Virtual_Network_SecurityGroup_NetworkComponentBinding& b) {
        return LessBy<Kind::kNumber, Absent::kById>(
            a, b, [](const Virtual_Network_SecurityGroup_NetworkComponentBinding& r) { return Follow(&r, &Virtual_Network_SecurityGroup_NetworkComponentBinding::NetworkComponent, &Virtual_Guest_Network_Component::Id); });
      }) {}

// Goes one link further than the interface order: from the network component to its Guest, then to
// that guest's Id. Interfaces of one guest therefore share a key.
InterfaceByVSId::InterfaceByVSId(std::vector<Virtual_Network_SecurityGroup_NetworkComponentBinding>& records)
    : SortOrder(records, [](const Virtual_Network_SecurityGroup_NetworkComponentBinding& a, const Virtual_Network_SecurityGroup_NetworkComponentBinding& b) {
        return LessBy<Kind::kNumber, Absent::kById>(
            a, b, [](const Virtual_Network_SecurityGroup_NetworkComponentBinding& r) { return Follow(&r, &Virtual_Network_SecurityGroup_NetworkComponentBinding::NetworkComponent, &Virtual_Guest_Network_Component::Guest, &Virtual_Guest::Id); });
      }) {}

// Takes the same path as InterfaceByVSId but ends at Hostname, so the kind changes to kText. The
// kind must follow the field at the end of the path.
InterfaceByVSHost::InterfaceByVSHost(std::vector<Virtual_Network_SecurityGroup_NetworkComponentBinding>& records)
    : SortOrder(records, [](const Virtual_Network_SecurityGroup_NetworkComponentBinding& a, const Virtual_Network_SecurityGroup_NetworkComponentBinding& b) {
        return LessBy<Kind::kText, Absent::kById>(
            a, b, [](const Virtual_Network_SecurityGroup_NetworkComponentBinding& r) { return Follow(&r, &Virtual_Network_SecurityGroup_NetworkComponentBinding::NetworkComponent, &Virtual_Guest_Network_Component::Guest, &Virtual_Guest::Hostname); });
      }) {}

}  // namespace zt::infra_plugin::utils
