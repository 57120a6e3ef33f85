/*
 * Defines four ascending orders of account lists. An account lacking the compared field comes
 * before those that have it, and Sort reads each account's key once, before moving anything.
 */
#include "infra_plugin/cells/cdnsort.h"

namespace zt::infra_plugin::cells {

using namespace infra_api::datatypes;
using sort_keys::Field;

ZT_SORT_BY(AccountById, Network_ContentDelivery_Account, kNumber, kFirst, Field(r.Id))
ZT_SORT_BY(AccountByName, Network_ContentDelivery_Account, kText, kFirst, Field(r.CdnAccountName))
ZT_SORT_BY(AccountByType, Network_ContentDelivery_Account, kText, kFirst, Field(r.CdnSolutionName))
ZT_SORT_BY(AccountByCreated, Network_ContentDelivery_Account, kTime, kFirst, Field(r.CreateDate))

}  // namespace zt::infra_plugin::cells
