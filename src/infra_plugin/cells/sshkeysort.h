// Sort orders: sSH keys.
#pragma once

#include <vector>

#include "infra_api/datatypes/records/Security_Ssh_Key.h"
#include "infra_plugin/cells/sort_order.h"

namespace zt::infra_plugin::cells {

// Declares four orders over Security_Ssh_Key, each paired by name with a ZT_SORT_BY line in
// sshkeysort.cpp that picks its field.
ZT_SORT_ORDER(KeyById, Security_Ssh_Key);
ZT_SORT_ORDER(KeyByLabel, Security_Ssh_Key);
ZT_SORT_ORDER(KeyByFingerprint, Security_Ssh_Key);
ZT_SORT_ORDER(KeyByNotes, Security_Ssh_Key);

}  // namespace zt::infra_plugin::cells
