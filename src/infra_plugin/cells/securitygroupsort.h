// Sort orders: security groups, their rules and bound interfaces.
#pragma once

#include <vector>

#include "infra_api/datatypes/records/Network_SecurityGroup.h"
#include "infra_api/datatypes/records/Network_SecurityGroup_Rule.h"
#include "infra_api/datatypes/records/Virtual_Network_SecurityGroup_NetworkComponentBinding.h"
#include "infra_plugin/cells/sort_order.h"

namespace zt::infra_plugin::cells {

ZT_SORT_ORDER(GroupById, Network_SecurityGroup);
ZT_SORT_ORDER(GroupByName, Network_SecurityGroup);
ZT_SORT_ORDER(GroupByDescription, Network_SecurityGroup);
ZT_SORT_ORDER(GroupByCreated, Network_SecurityGroup);
ZT_SORT_ORDER(RuleById, Network_SecurityGroup_Rule);
ZT_SORT_ORDER(RuleByRemoteIp, Network_SecurityGroup_Rule);
// Rules without a remote group are not gathered at one end; their place depends on their Ids.
ZT_SORT_ORDER(RuleByRemoteGroupId, Network_SecurityGroup_Rule);
ZT_SORT_ORDER(RuleByDirection, Network_SecurityGroup_Rule);
ZT_SORT_ORDER(RuleByEtherType, Network_SecurityGroup_Rule);
// Ports compare as numbers, so 80 comes before 443.
ZT_SORT_ORDER(RuleByMinPort, Network_SecurityGroup_Rule);
ZT_SORT_ORDER(RuleByMaxPort, Network_SecurityGroup_Rule);
ZT_SORT_ORDER(RuleByProtocol, Network_SecurityGroup_Rule);
// The key is the network component's Id, but when it is missing the binding's own Id decides.
ZT_SORT_ORDER(InterfaceByInterfaceId, Virtual_Network_SecurityGroup_NetworkComponentBinding);
// This and the host name order go one relation further, to the component's guest; a binding whose
// component or guest is absent is likewise compared by the binding's Id.
ZT_SORT_ORDER(InterfaceByVSId, Virtual_Network_SecurityGroup_NetworkComponentBinding);
ZT_SORT_ORDER(InterfaceByVSHost, Virtual_Network_SecurityGroup_NetworkComponentBinding);

}  // namespace zt::infra_plugin::cells
