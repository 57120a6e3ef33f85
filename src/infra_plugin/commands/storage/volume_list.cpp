/*
 * Lists volumes as a table with the namespace's default columns and, on request, the optional one.
 * The flags are checked first, so a wrong column or sort key fails before the manager is asked.
 * The records are then sorted in place and turned into rows, with Cell giving the text for each
 * column key. Column keys are plain strings shared by the namespace tables, SortBy, Cell and the
 * headers, so a new key has to be added in each place that needs it.
 */
#include "cmdline/app.h"
#include "infra_api/datatypes/records/Billing_Item.h"
#include "infra_api/datatypes/records/Billing_Order.h"
#include "infra_api/datatypes/records/Billing_Order_Item.h"
#include "infra_api/datatypes/records/Location.h"
#include "infra_api/datatypes/records/Network_Service_Resource.h"
#include "infra_api/datatypes/records/Network_Storage_Type.h"
#include "infra_api/datatypes/records/User_Customer.h"
#include "infra_plugin/cells/blocksort.h"
#include "infra_plugin/cells/formatters.h"
#include "infra_plugin/cells/kit.h"
#include "infra_plugin/commands/storage/storage_commands.h"
#include "infra_plugin/managers/storage_manager.h"
#include "sdk/terminal/table.h"
#include "sdk/terminal/ui.h"
#include "toolkit/text.h"

namespace zt::infra_plugin::commands::storage {
namespace {

using i18n::T;
using infra_api::datatypes::Network_Storage;

// Made on first use: a static vector would be built at every start of zt.
const std::vector<std::string>& OptionalColumns() {
  // GetColumnHeader names "created_by" itself, so a second optional column also needs a change
  // there and a branch in Cell.
  static const std::vector<std::string> columns = {"created_by"};
  return columns;
}

// Sorts in place. A key without a branch leaves the order as it was and reports nothing, so every
// entry added to a namespace's sort_keys needs a line here. Keys match exactly, including the
// capital in "lunId".
void SortBy(std::string_view key, std::vector<Network_Storage>& volumes) {
  if (key == "id") return cells::Sort(cells::VolumeById(volumes));
  if (key == "username") return cells::Sort(cells::VolumeByUsername(volumes));
  if (key == "datacenter") return cells::Sort(cells::VolumeByDatacenter(volumes));
  if (key == "storage_type") return cells::Sort(cells::VolumeByStorageType(volumes));
  if (key == "capacity_gb") return cells::Sort(cells::VolumeByCapacity(volumes));
  if (key == "bytes_used") return cells::Sort(cells::VolumeByBytesUsed(volumes));
  if (key == "ip_addr") return cells::Sort(cells::VolumeByIPAddress(volumes));
  if (key == "lunId") return cells::Sort(cells::VolumeByLunId(volumes));
  if (key == "active_transactions") return cells::Sort(cells::VolumeByTxnCount(volumes));
  if (key == "created_by") return cells::Sort(cells::VolumeByCreatedBy(volumes));
  if (key == "mount_addr") return cells::Sort(cells::VolumeByMountAddr(volumes));
}

// The cell of one key; empty where a parent record is absent, "-" where the field is.
std::string Cell(const Network_Storage& volume, std::string_view key) {
  if (key == "id") return cells::FormatIntPointer(volume.Id);
  if (key == "username") return cells::FormatStringPointer(volume.Username);
  if (key == "datacenter") {
    if (!volume.ServiceResource || !volume.ServiceResource->Datacenter) return "";
    return cells::FormatStringPointer(volume.ServiceResource->Datacenter->Name);
  }
  if (key == "storage_type") {
    if (!volume.StorageType) return "";
    // Lower-casing needs a value, so the absent field gets its "-" here instead of from the
    // formatter.
    if (!volume.StorageType->KeyName) return "-";
    return toolkit::ToLowerASCII(*volume.StorageType->KeyName);
  }
  if (key == "capacity_gb") return cells::FormatIntPointer(volume.CapacityGb);
  if (key == "bytes_used") return cells::FormatStringPointer(volume.BytesUsed);
  if (key == "ip_addr") return cells::FormatStringPointer(volume.ServiceResourceBackendIpAddress);
  if (key == "lunId") return cells::FormatStringPointer(volume.LunId);
  if (key == "active_transactions") return cells::FormatUIntPointer(volume.ActiveTransactionCount);
  if (key == "mount_addr") return cells::FormatStringPointer(volume.FileNetworkMountAddress);
  if (key == "created_by") {
    // The user name sits four records deep. The links are tested from the outside in, since each
    // test follows the pointer that the one before it has proved present.
    const auto& billing = volume.BillingItem;
    if (!billing || !billing->OrderItem || !billing->OrderItem->Order ||
        !billing->OrderItem->Order->UserRecord) {
      return "";
    }
    return cells::FormatStringPointer(billing->OrderItem->Order->UserRecord->Username);
  }
  // A key that no branch knows gives a blank cell, not an error.
  return "";
}

}  // namespace

// Checks the sort key first, then the chosen columns, and returns the columns to show. The error
// texts carry no "Incorrect Usage" prefix; RunVolumeList adds it.
Result<std::vector<std::string>> ValidateColumns(std::string_view sort_key,
                                                 const std::vector<std::string>& chosen,
                                                 const std::vector<std::string>& defaults,
                                                 const std::vector<std::string>& optional,
                                                 const std::vector<std::string>& sortable) {
  // No sort key means no sorting, so the empty text passes.
  if (!sort_key.empty() && cells::StringInSlice(sort_key, sortable) < 0) {
    return Fail(T("--sortby '{{.Column}}' is not supported.", {{"Column", std::string(sort_key)}}));
  }
  std::vector<std::string> allowed = defaults;
  allowed.insert(allowed.end(), optional.begin(), optional.end());
  auto [all_allowed, missing] = cells::SliceInSlice(chosen, allowed);
  // `missing` is an index into `chosen`: with {"id", "bogus"} and only "id" allowed, it has to be
  // 1 for the message to name "bogus". Testing for an empty choice keeps that lookup off an empty
  // vector.
  if (!chosen.empty() && !all_allowed) {
    return Fail(T("--columns '{{.Column}}' is not supported.", {{"Column", chosen[missing]}}));
  }
  // The defaults go in as well, so --columns adds to the default columns and does not narrow the
  // table to the chosen ones.
  return cells::MergeSlice(defaults, chosen);
}

// Headers are the defaults in order, with "created_by" last if it is shown. Cells are laid out
// from `shown`, so both lists must agree in order and length: defaults {id, username} with
// created_by chosen give three headers and need three cells a row.
std::vector<std::string> GetColumnHeader(const std::vector<std::string>& shown,
                                         const std::vector<std::string>& defaults) {
  std::vector<std::string> headers;
  for (const auto& key : defaults) headers.push_back(T(key));
  if (cells::StringInSlice("created_by", shown) >= 0) headers.push_back(T("created_by"));
  return headers;
}

Status RunVolumeList(const Space& space, UI& ui, StorageManager& storage,
                     cmdline::Context& context) {
  // The namespace table holds string views; the helpers take vectors of strings, hence the copies.
  const std::vector<std::string> defaults(space.list_columns.begin(), space.list_columns.end());
  const std::vector<std::string> sortable(space.sort_keys.begin(), space.sort_keys.end());
  std::string sort_key = context.String("sortby");
  auto shown = ValidateColumns(sort_key, context.StringList("columns"), defaults, OptionalColumns(),
                               sortable);
  if (!shown) {
    return Fail(cmdline::NewExitError(T("Incorrect Usage: ") + shown.error().message(), 1));
  }
  auto volumes = storage.ListVolumes(space.volume_type, context.String("datacenter"),
                                     context.String("username"), context.String("storage-type"),
                                     context.Int64("order"));
  if (!volumes) {
    return Fail(FailureError("Failed to list volumes on your account.\n", {}, volumes.error()));
  }
  // Works on the records, not on the cell texts, so it has to run before the rows are added.
  if (!sort_key.empty()) SortBy(sort_key, *volumes);
  auto table = ui.Table(GetColumnHeader(*shown, defaults));
  cells::AddColumnRows(*table, *volumes, *shown, Cell);
  table->Print();
  return {};
}

}  // namespace zt::infra_plugin::commands::storage
