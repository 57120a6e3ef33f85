// The fixture of the "zt sk block" access and replica command tests.
#pragma once

#include "infra_plugin/commands/storage/storage_fixture.h"

namespace zt::testing {

class SkBlockAccessReplicaTest : public StorageEndToEnd {};

}  // namespace zt::testing
