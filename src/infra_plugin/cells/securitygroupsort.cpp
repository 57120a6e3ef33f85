/*
 * Defines the orders of security groups, their rules and the interfaces bound to them. The two
 * orders by a record's own Id put absent keys first and let Sort read the keys up front. The
 * others fall back to the records' Ids when either key of a pair is missing, so Less reads both
 * records at each comparison. Interface keys are reached from the binding through its network
 * component.
 */
#include "infra_plugin/cells/securitygroupsort.h"

#include "infra_api/datatypes/records/Virtual_Guest.h"
#include "infra_api/datatypes/records/Virtual_Guest_Network_Component.h"

namespace zt::infra_plugin::cells {

using namespace infra_api::datatypes;
using sort_keys::Field;
using sort_keys::Follow;

// The fallback to Ids can make Less circular. Take rules 1, 2 and 3 with remote group 30, none and
// 10: 1 comes before 2 and 2 before 3 by Id, yet 3 comes before 1 by group. Such lists need Sort,
// as std::sort requires a consistent order.
ZT_SORT_BY(GroupById, Network_SecurityGroup, kNumber, kFirst, Field(r.Id))
ZT_SORT_BY(GroupByName, Network_SecurityGroup, kText, kById, Field(r.Name))
ZT_SORT_BY(GroupByDescription, Network_SecurityGroup, kText, kById, Field(r.Description))
ZT_SORT_BY(GroupByCreated, Network_SecurityGroup, kTime, kById, Field(r.CreateDate))
ZT_SORT_BY(RuleById, Network_SecurityGroup_Rule, kNumber, kFirst, Field(r.Id))
ZT_SORT_BY(RuleByRemoteIp, Network_SecurityGroup_Rule, kText, kById, Field(r.RemoteIp))
ZT_SORT_BY(RuleByRemoteGroupId, Network_SecurityGroup_Rule, kNumber, kById, Field(r.RemoteGroupId))
ZT_SORT_BY(RuleByDirection, Network_SecurityGroup_Rule, kText, kById, Field(r.Direction))
ZT_SORT_BY(RuleByEtherType, Network_SecurityGroup_Rule, kText, kById, Field(r.Ethertype))
ZT_SORT_BY(RuleByMinPort, Network_SecurityGroup_Rule, kNumber, kById, Field(r.PortRangeMin))
ZT_SORT_BY(RuleByMaxPort, Network_SecurityGroup_Rule, kNumber, kById, Field(r.PortRangeMax))
ZT_SORT_BY(RuleByProtocol, Network_SecurityGroup_Rule, kText, kById, Field(r.Protocol))
ZT_SORT_BY(InterfaceByInterfaceId, Virtual_Network_SecurityGroup_NetworkComponentBinding, kNumber,
           kById,
           Follow(&r, &Virtual_Network_SecurityGroup_NetworkComponentBinding::NetworkComponent,
                  &Virtual_Guest_Network_Component::Id))
ZT_SORT_BY(InterfaceByVSId, Virtual_Network_SecurityGroup_NetworkComponentBinding, kNumber, kById,
           Follow(&r, &Virtual_Network_SecurityGroup_NetworkComponentBinding::NetworkComponent,
                  &Virtual_Guest_Network_Component::Guest, &Virtual_Guest::Id))
ZT_SORT_BY(InterfaceByVSHost, Virtual_Network_SecurityGroup_NetworkComponentBinding, kText, kById,
           Follow(&r, &Virtual_Network_SecurityGroup_NetworkComponentBinding::NetworkComponent,
                  &Virtual_Guest_Network_Component::Guest, &Virtual_Guest::Hostname))

}  // namespace zt::infra_plugin::cells
