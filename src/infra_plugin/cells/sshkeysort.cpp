/*
 * Binds the four SSH key orders to the fields they compare; label, fingerprint and notes are given
 * kById, while the Id order takes kFirst.
 */
#include "infra_plugin/cells/sshkeysort.h"

namespace zt::infra_plugin::cells {

using namespace infra_api::datatypes;
using sort_keys::Field;

ZT_SORT_BY(KeyById, Security_Ssh_Key, kNumber, kFirst, Field(r.Id))
ZT_SORT_BY(KeyByLabel, Security_Ssh_Key, kText, kById, Field(r.Label))
ZT_SORT_BY(KeyByFingerprint, Security_Ssh_Key, kText, kById, Field(r.Fingerprint))
ZT_SORT_BY(KeyByNotes, Security_Ssh_Key, kText, kById, Field(r.Notes))

}  // namespace zt::infra_plugin::cells
