// The fixture of the "zt sk file" command tests.
#pragma once

#include "infra_plugin/commands/storage/storage_fixture.h"

namespace zt::testing {

class SkFileTest : public StorageEndToEnd {};

}  // namespace zt::testing
