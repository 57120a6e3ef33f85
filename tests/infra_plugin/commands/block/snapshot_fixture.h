// The fixture of the "zt sk block" snapshot command tests.
#pragma once

#include "infra_plugin/commands/storage/storage_fixture.h"

namespace zt::testing {

class SkBlockSnapshotTest : public StorageEndToEnd {};

}  // namespace zt::testing
