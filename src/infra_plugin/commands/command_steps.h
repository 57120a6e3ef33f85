// The kit's steps under the short names that the namespaces not yet in the command model
// (cdn, hardware) call them by; it goes with the last of them.
#pragma once

#include "infra_plugin/commands/kit/arguments.h"
#include "infra_plugin/commands/kit/confirm.h"
#include "infra_plugin/commands/kit/edit_results.h"
#include "infra_plugin/commands/kit/errors.h"
#include "infra_plugin/commands/kit/sort_keys.h"

namespace zt::infra_plugin::commands {

using kit::ConfirmedTexts;
using kit::ConfirmUnlessForced;
using kit::FailureError;
using kit::FindSortOrder;
using kit::IdArgument;
using kit::OnlyIdArgument;
using kit::ReportEditResults;
using kit::RunConfirmed;
using kit::SortKey;
using kit::UsageError;

}  // namespace zt::infra_plugin::commands
