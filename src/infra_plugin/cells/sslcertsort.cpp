/*
 * Ties the certificate orders to their record fields: Id and validity days compare as kNumber,
 * common name and notes as kText.
 */
#include "infra_plugin/cells/sslcertsort.h"

namespace zt::infra_plugin::cells {

using namespace infra_api::datatypes;
using sort_keys::Field;

ZT_SORT_BY(CertById, Security_Certificate, kNumber, kFirst, Field(r.Id))
ZT_SORT_BY(CertByCommonName, Security_Certificate, kText, kById, Field(r.CommonName))
ZT_SORT_BY(CertByValidityDays, Security_Certificate, kNumber, kById, Field(r.ValidityDays))
ZT_SORT_BY(CertByNotes, Security_Certificate, kText, kById, Field(r.Notes))

}  // namespace zt::infra_plugin::cells
