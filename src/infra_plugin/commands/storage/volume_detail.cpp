/*
 * Fetches one volume and prints it as a table of names and values. Rows that depend on a namespace
 * or on optional data are added just when they apply, in a fixed order. Replication partners and
 * the origin of a duplicate are rendered first as small tables of their own, whose text then fills
 * a single cell of the outer table. The records hold nearly everything as optional values, so
 * parent records are tested before they are followed and the formatters deal with absent fields.
 */
#include <sstream>

#include "infra_api/datatypes/records/Location.h"
#include "infra_api/datatypes/records/Network_Service_Resource.h"
#include "infra_api/datatypes/records/Network_Storage_Schedule.h"
#include "infra_api/datatypes/records/Network_Storage_Schedule_Type.h"
#include "infra_api/datatypes/records/Network_Storage_Type.h"
#include "infra_api/datatypes/records/Provisioning_Version1_Transaction.h"
#include "infra_api/datatypes/records/Provisioning_Version1_Transaction_Status.h"
#include "infra_plugin/cells/formatters.h"
#include "infra_plugin/commands/storage/storage_commands.h"
#include "infra_plugin/managers/storage_manager.h"
#include "infra_plugin/managers/storage_orders.h"
#include "sdk/terminal/table.h"
#include "sdk/terminal/ui.h"
#include "toolkit/number.h"
#include "toolkit/text.h"

namespace zt::infra_plugin::commands::storage {
namespace {

using i18n::T;
using infra_api::datatypes::Network_Storage;

// 0.25 with two decimals, anything else as its whole part.
std::string TierPerIops(const std::string& level) {
  // A level missing from the manager's table counts as 0 and prints "0". The exact comparison
  // works because a double holds 0.25 without rounding; without that branch the cast would cut it
  // to "0". A tier of 2 prints "2".
  auto found = managers::StorageTierIopsPerGb().find(level);
  double tier = found == managers::StorageTierIopsPerGb().end() ? 0 : found->second;
  if (tier == 0.25) return toolkit::FormatFloat(tier, 'f', 2);
  return std::to_string(static_cast<std::int64_t>(tier));
}

// Call this before following ServiceResource->Datacenter. It does not cover the name, which can
// still be absent and is left to the formatter.
bool HasDatacenter(const Network_Storage& volume) {
  return volume.ServiceResource && volume.ServiceResource->Datacenter;
}

// A two-column table without headers, printed into text that becomes one cell.
class NestedTable {
 public:
  NestedTable() : table_(text_, {"", ""}) {}
  // The label is translated here, the value goes in as given, so callers pass the plain English
  // label.
  void Add(std::string_view label, std::string value) { table_.Add({T(label), std::move(value)}); }
  // Call it once, after the last Add: each call prints into the same stream, which is not emptied
  // in between.
  std::string Text() {
    table_.Print();
    return text_.str();
  }

 private:
  // Has to stay declared before table_: members are built in this order, and the table is
  // constructed on this stream.
  std::ostringstream text_;
  sdk::terminal::PrintableTable table_;
};

// Partners follow each other in one flat table, and each "Replicant ID" row starts the next one. A
// partner takes three rows, plus one for a datacenter and one for a schedule with a type, so at
// most five.
std::string ReplicantTable(const Network_Storage& volume) {
  NestedTable table;
  for (const Network_Storage& partner : volume.ReplicationPartners) {
    table.Add("Replicant ID", cells::FormatIntPointer(partner.Id));
    table.Add("Volume Name", cells::FormatStringPointer(partner.Username));
    table.Add("Target IP", cells::FormatStringPointer(partner.ServiceResourceBackendIpAddress));
    if (HasDatacenter(partner)) {
      table.Add("Datacenter",
                cells::FormatStringPointer(partner.ServiceResource->Datacenter->Name));
    }
    if (partner.ReplicationSchedule && partner.ReplicationSchedule->Type) {
      table.Add("Schedule", cells::FormatStringPointer(partner.ReplicationSchedule->Type->Keyname));
    }
  }
  return table.Text();
}

// The caller tests just the original size, so the other two values may be absent and are left to
// the formatter.
std::string DuplicateTable(const Network_Storage& volume) {
  NestedTable table;
  table.Add("Original Volume Name", cells::FormatStringPointer(volume.OriginalVolumeName));
  table.Add("Original Volume Size", cells::FormatStringPointer(volume.OriginalVolumeSize));
  table.Add("Original Snapshot Name", cells::FormatStringPointer(volume.OriginalSnapshotName));
  return table.Text();
}

}  // namespace

Status RunVolumeDetail(const Space& space, UI& ui, StorageManager& storage,
                       cmdline::Context& context) {
  auto id = VolumeIdArgument(space, context);
  if (!id) return Fail(id.error());
  auto volume = storage.GetVolumeDetails(space.volume_type, *id, "");
  if (!volume) {
    return Fail(FailureError("Failed to get details of volume {{.VolumeID}}.\n",
                             {{"VolumeID", *id}}, volume.error()));
  }
  const Network_Storage& v = *volume;
  auto table = ui.Table({T("Name"), T("Value")});
  auto row = [&table](std::string_view label, std::string value) {
    table->Add({T(label), std::move(value)});
  };
  row("ID", cells::FormatIntPointer(v.Id));
  row("User name", cells::FormatStringPointer(v.Username));
  // Stays unset when the type or its key name is absent, so the row is still printed, with the
  // formatter's text for a missing value.
  std::optional<std::string> type;
  if (v.StorageType && v.StorageType->KeyName)
    type = toolkit::ToLowerASCII(*v.StorageType->KeyName);
  row("Type", cells::FormatStringPointer(type));
  row("Capacity (GB)", cells::FormatIntPointer(v.CapacityGb));
  if (space.detail_lun_id) row("LUN Id", cells::FormatStringPointer(v.LunId));
  if (v.Iops) row("IOPs", *v.Iops);
  if (v.StorageTierLevel) {
    row("Endurance Tier", *v.StorageTierLevel);
    row("Endurance Tier Per IOPS", TierPerIops(*v.StorageTierLevel));
  }
  if (HasDatacenter(v))
    row("Datacenter", cells::FormatStringPointer(v.ServiceResource->Datacenter->Name));
  row("Target IP", cells::FormatStringPointer(v.ServiceResourceBackendIpAddress));
  if (space.detail_mount_address)
    row("Mount Address", cells::FormatStringPointer(v.FileNetworkMountAddress));
  // The used bytes come from the parent volume, and they are shown just below a known snapshot
  // size; a parent without that size adds no row.
  if (v.SnapshotCapacityGb) {
    row("Snapshot Size (GB)", *v.SnapshotCapacityGb);
    if (v.ParentVolume)
      row("Snapshot Used (Bytes)", cells::FormatStringPointer(v.ParentVolume->SnapshotSizeBytes));
  }
  row("# of Active Transactions", cells::FormatUIntPointer(v.ActiveTransactionCount));
  // One row per transaction, all under the same label. Transactions without a status are skipped,
  // so there can be fewer rows than the count above says.
  for (const auto& transaction : v.ActiveTransactions) {
    if (transaction.TransactionStatus) {
      row("Ongoing Transactions",
          cells::FormatStringPointer(transaction.TransactionStatus->FriendlyName));
    }
  }
  row("Replicant Count", cells::FormatUIntPointer(v.ReplicationPartnerCount));
  // The count decides whether these rows appear, while ReplicantTable walks the partner list
  // itself. An absent count is treated like 0.
  if (v.ReplicationPartnerCount && *v.ReplicationPartnerCount > 0) {
    row("Replication Status", cells::FormatStringPointer(v.ReplicationStatus));
    row("Replicant Volumes", ReplicantTable(v));
  }
  // A known original size is what marks the volume as a duplicate here.
  if (v.OriginalVolumeSize) row("Duplicate Volume Properties", DuplicateTable(v));
  table->Print();
  return {};
}

}  // namespace zt::infra_plugin::commands::storage
