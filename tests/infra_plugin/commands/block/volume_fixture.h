// The fixture of the "zt sk block" volume command tests.
#pragma once

#include "infra_plugin/commands/storage/storage_fixture.h"

namespace zt::testing {

class SkBlockVolumeTest : public StorageEndToEnd {};

}  // namespace zt::testing
