// The steps of a creation template that need no API call: the parameters applied onto the
// record, and the check of the values every creation needs.
#pragma once

#include "infra_plugin/managers/virtual_server_manager.h"

namespace zt::infra_plugin::managers {

// Applies every given parameter after Template and Like, in the members' order.
Status ApplyCreationParameters(infra_api::datatypes::Virtual_Guest& guest,
                               const CreationParameters& parameters);

// The first required value the finished record lacks, as its usage message.
Status CheckRequiredCreationValues(const infra_api::datatypes::Virtual_Guest& guest);

}  // namespace zt::infra_plugin::managers
