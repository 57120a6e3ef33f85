// The commands block and file storage share, each run for one namespace's table, and the
// steps they share: argument and identifier checks, exit errors, the confirmation and the
// order receipt lines.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <optional>
#include <vector>

#include "cmdline/context.h"
#include "infra_plugin/commands/storage/storage_namespace.h"
#include "infra_plugin/i18n/i18n.h"
#include "toolkit/error.h"

namespace zt::sdk::terminal {
class UI;
}
namespace zt::infra_plugin::managers {
class NetworkManager;
class StorageManager;
}
namespace zt::infra_api::datatypes {
struct Container_Product_Order_Receipt;
}

namespace zt::infra_plugin::commands::storage {

using sdk::terminal::UI;
using managers::StorageManager;
using Space = StorageNamespace;

// "Incorrect Usage: ..." and its kin: the translated text, exit code 1.
Error UsageError(std::string_view message_id, const i18n::Fields& fields = {});
// The translated failure sentence (ending in a line break) and the error's text, code 2.
Error FailureError(std::string_view message_id, const i18n::Fields& fields, const Error& cause);
// The API reported the object as not found.
bool IsObjectNotFound(const Error& error);

// Exactly `count` positional arguments, else the one- or two-argument usage error.
Status CheckArgumentCount(const cmdline::Context& context, std::size_t count);
// The identifier at `index`: an optional sign and decimal digits in 64 bits, and at least 1
// where the namespace asks for it; else the usage error `message_id`.
Result<std::int64_t> IdArgument(const Space& space, const cmdline::Context& context,
                                std::size_t index, std::string_view message_id);
// The one argument, a volume id.
Result<std::int64_t> VolumeIdArgument(const Space& space, const cmdline::Context& context);

// Unless -f/--force is given, asks `question`: true to go on; false after "Aborted.".
// A prompt that fails is the exit error with its text, code 1.
Result<bool> Confirmed(UI& ui, const cmdline::Context& context, const std::string& question);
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
