// The fixture of the "zt sk subnet" tests: the network frame as it is.
#pragma once

#include "infra_plugin/commands/network/network_fixture.h"

namespace zt::testing {

class SkSubnetTest : public SkNetworkTest {};

}  // namespace zt::testing
