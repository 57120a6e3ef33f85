// Sort orders: sSL certificates.
#pragma once

#include <vector>

#include "infra_api/datatypes/records/Security_Certificate.h"
#include "infra_plugin/cells/sort_order.h"

namespace zt::infra_plugin::cells {

// Declares four orders over Security_Certificate, whose field and comparison kind come from the
// ZT_SORT_BY line of the same name in sslcertsort.cpp.
ZT_SORT_ORDER(CertById, Security_Certificate);
ZT_SORT_ORDER(CertByCommonName, Security_Certificate);
ZT_SORT_ORDER(CertByValidityDays, Security_Certificate);
ZT_SORT_ORDER(CertByNotes, Security_Certificate);

}  // namespace zt::infra_plugin::cells
