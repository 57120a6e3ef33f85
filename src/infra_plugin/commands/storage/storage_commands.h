// The steps of the commands block and file storage share, each run for one namespace's
// table (commands/<namespace>/<command>.cpp names the one it runs), and what those steps
// share: the volume argument, the order receipt lines and the order checks.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cmdline/context.h"
#include "infra_plugin/commands/kit/arguments.h"
#include "infra_plugin/commands/kit/confirm.h"
#include "infra_plugin/commands/kit/errors.h"
#include "infra_plugin/commands/storage/storage_namespace.h"
#include "infra_plugin/i18n/i18n.h"
#include "toolkit/error.h"

namespace zt::sdk::terminal {
class UI;
}
namespace zt::infra_plugin::managers {
class NetworkManager;
class StorageManager;
}  // namespace zt::infra_plugin::managers
namespace zt::infra_api::datatypes {
struct Container_Product_Order_Receipt;
}

namespace zt::infra_plugin::commands::storage {

using managers::StorageManager;
using sdk::terminal::UI;
using Space = StorageNamespace;

using kit::FailureError;
using kit::IsObjectNotFound;
using kit::RequireArguments;
using kit::UsageError;

// The one argument, a volume id (at least 1 where the namespace asks for it).
Result<std::int64_t> VolumeIdArgument(const Space& space, const cmdline::Context& context);

// "Order N was placed." and " > description" with an empty line per item ("-" for what
// the receipt lacks).
void SayReceipt(UI& ui, const infra_api::datatypes::Container_Product_Order_Receipt& receipt);
// The "{{.OrderID}}" field: the id, or "-".
i18n::Fields OrderFields(const infra_api::datatypes::Container_Product_Order_Receipt& receipt);

// The OS types of a block volume.
const std::vector<std::string>& OsTypes();
// HOURLY, DAILY or WEEKLY, exactly.
bool IsScheduleType(std::string_view type);
// A tier the order commands accept: 0.25, 2, 4 or 10.
bool IsTier(double tier);
// The IOPS checks of the order commands: 100 to 6000, then a multiple of 100.
Status CheckIops(const Space& space, std::int64_t iops);

// volume-list's column check: the sort key first, then the asked-for columns; the columns to
// show are the defaults, then each asked-for one not among them.
Result<std::vector<std::string>> ValidateColumns(std::string_view sort_key,
                                                 const std::vector<std::string>& chosen,
                                                 const std::vector<std::string>& defaults,
                                                 const std::vector<std::string>& optional,
                                                 const std::vector<std::string>& sortable);
// Every default key translated, then "created_by" when it is shown.
std::vector<std::string> GetColumnHeader(const std::vector<std::string>& shown,
                                         const std::vector<std::string>& defaults);

Status RunAccessAuthorize(const Space& space, UI& ui, StorageManager& storage,
                          managers::NetworkManager& network, cmdline::Context& context);
Status RunAccessRevoke(const Space& space, UI& ui, StorageManager& storage,
                       managers::NetworkManager& network, cmdline::Context& context);
Status RunAccessList(const Space& space, UI& ui, StorageManager& storage,
                     cmdline::Context& context);
Status RunReplicaFailback(const Space& space, UI& ui, StorageManager& storage,
                          cmdline::Context& context);
Status RunReplicaFailover(const Space& space, UI& ui, StorageManager& storage,
                          cmdline::Context& context);
Status RunReplicaLocations(const Space& space, UI& ui, StorageManager& storage,
                           cmdline::Context& context);
Status RunReplicaOrder(const Space& space, UI& ui, StorageManager& storage,
                       cmdline::Context& context);
Status RunReplicaPartners(const Space& space, UI& ui, StorageManager& storage,
                          cmdline::Context& context);
Status RunSnapshotCancel(const Space& space, UI& ui, StorageManager& storage,
                         cmdline::Context& context);
Status RunSnapshotCreate(const Space& space, UI& ui, StorageManager& storage,
                         cmdline::Context& context);
Status RunSnapshotDelete(const Space& space, UI& ui, StorageManager& storage,
                         cmdline::Context& context);
Status RunSnapshotDisable(const Space& space, UI& ui, StorageManager& storage,
                          cmdline::Context& context);
Status RunSnapshotEnable(const Space& space, UI& ui, StorageManager& storage,
                         cmdline::Context& context);
Status RunSnapshotList(const Space& space, UI& ui, StorageManager& storage,
                       cmdline::Context& context);
Status RunSnapshotOrder(const Space& space, UI& ui, StorageManager& storage,
                        cmdline::Context& context);
Status RunSnapshotRestore(const Space& space, UI& ui, StorageManager& storage,
                          cmdline::Context& context);
Status RunVolumeCancel(const Space& space, UI& ui, StorageManager& storage,
                       cmdline::Context& context);
Status RunVolumeCount(const Space& space, UI& ui, StorageManager& storage,
                      cmdline::Context& context);
Status RunVolumeDetail(const Space& space, UI& ui, StorageManager& storage,
                       cmdline::Context& context);
Status RunVolumeDuplicate(const Space& space, UI& ui, StorageManager& storage,
                          cmdline::Context& context);
Status RunVolumeList(const Space& space, UI& ui, StorageManager& storage,
                     cmdline::Context& context);
Status RunVolumeOptions(const Space& space, UI& ui, StorageManager& storage,
                        cmdline::Context& context);
Status RunVolumeOrder(const Space& space, UI& ui, StorageManager& storage,
                      cmdline::Context& context);

}  // namespace zt::infra_plugin::commands::storage
