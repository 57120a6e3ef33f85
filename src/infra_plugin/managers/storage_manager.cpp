/*
 * Turns operations on storage volumes into calls on seven service values, bound for each call by
 * id, mask or filter. Most operations are a single call; cancels and orders read first and act
 * last, so a failed step ends them before anything is cancelled or ordered. The orders share one
 * path: read the storage package and, where there is one, the existing volume, let helper
 * functions pick prices or fill the order, then place it. GetVolumeDetails is the common read, and
 * the masks its callers pass must name each field they use afterwards.
 */
#include "infra_plugin/managers/storage_manager.h"

#include <algorithm>

#include "infra_api/datatypes/records/Billing_Item.h"
#include "infra_api/datatypes/records/Container_Product_Order_Network_Storage_Enterprise_SnapshotSpace_Upgrade.h"
#include "infra_api/datatypes/records/Network_Service_Resource.h"
#include "infra_api/datatypes/records/Network_Storage_Iscsi_OS_Type.h"
#include "infra_api/filter/filter.h"
#include "infra_plugin/i18n/i18n.h"
#include "infra_plugin/managers/kit.h"
#include "infra_plugin/managers/storage_orders.h"
#include "toolkit/number.h"

namespace zt::infra_plugin::managers {
namespace {

namespace services = infra_api::services;
namespace filter = infra_api::filter;
using datatypes::Container_Product_Order_Receipt;
using datatypes::Network_Storage;
using i18n::T;

// Covers the same four kinds of host that PopulateHostTemplates can send, each followed down to
// its credential. A kind dropped here would be missing from the access list even where it has
// access.
constexpr std::string_view kAccessListMask =
    "id,allowedVirtualGuests.allowedHost.credential,allowedHardware.allowedHost.credential,"
    "allowedSubnets.allowedHost.credential,allowedIpAddresses.allowedHost.credential";
// A snapshot comes back as a Network_Storage record, as a volume does, so this mask picks the
// fields that describe a snapshot: its size, its time and the schedules.
constexpr std::string_view kSnapshotListMask =
    "id,username,notes,snapshotSizeBytes,storageType.keyName,snapshotCreationTimestamp,"
    "hourlySchedule,dailySchedule,weeklySchedule";
// Asks for the LUN id and for the order with its user, which the file list does not; the mount
// address is in the file list only.
constexpr std::string_view kBlockListMask =
    "id,username,lunId,capacityGb,bytesUsed,serviceResource.datacenter.name,"
    "serviceResourceBackendIpAddress,storageType.keyName,activeTransactionCount,"
    "billingItem.orderItem.order[id,userRecord.username]";
constexpr std::string_view kFileListMask =
    "id,username,capacityGb,bytesUsed,serviceResource.datacenter.name,"
    "serviceResourceBackendIpAddress,activeTransactionCount,fileNetworkMountAddress,"
    "storageType.keyName";
// The default for "block" in GetVolumeDetails. The reply includes the volume's password, so handle
// the whole record as a secret.
constexpr std::string_view kBlockDetailMask =
    "id,username,password,capacityGb,snapshotCapacityGb,parentVolume.snapshotSizeBytes,"
    "storageType.keyName,serviceResource.datacenter.name,serviceResourceBackendIpAddress,"
    "storageTierLevel,iops,lunId,originalVolumeName,originalSnapshotName,originalVolumeSize,"
    "activeTransactionCount,activeTransactions.transactionStatus.friendlyName,"
    "replicationPartnerCount,replicationStatus,replicationPartners[id,username,"
    "serviceResourceBackendIpAddress,serviceResource.datacenter.name,"
    "replicationSchedule.type.keyname]";
// The block details plus bytesUsed and fileNetworkMountAddress. The two texts are separate, so a
// field that both volume types need has to be added to both.
constexpr std::string_view kFileDetailMask =
    "id,username,password,capacityGb,bytesUsed,snapshotCapacityGb,parentVolume.snapshotSizeBytes,"
    "storageType.keyName,serviceResource.datacenter.name,serviceResourceBackendIpAddress,"
    "fileNetworkMountAddress,storageTierLevel,iops,lunId,originalVolumeName,originalSnapshotName,"
    "originalVolumeSize,activeTransactionCount,activeTransactions.transactionStatus.friendlyName,"
    "replicationPartnerCount,replicationStatus,replicationPartners[id,username,"
    "serviceResourceBackendIpAddress,serviceResource.datacenter.name,"
    "replicationSchedule.type.keyname]";
// The one package behind all the orders: volumes, replicas, duplicates and snapshot space are
// priced from it.
constexpr std::string_view kStoragePackage = "storage_as_a_service";

// Changes only a to z, whatever the locale, and passes other bytes through: 'p' is 112, and 112 -
// 97 + 65 = 80 is 'P'.
std::string Upper(std::string_view text) {
  std::string upper(text);
  for (char& c : upper) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return upper;
}

// Wraps a key name in the record type that an order's OsFormatType takes; its other fields are
// left alone.
datatypes::Network_Storage_Iscsi_OS_Type OsFormat(std::string_view key_name) {
  datatypes::Network_Storage_Iscsi_OS_Type os_type;
  os_type.KeyName = std::string(key_name);
  return os_type;
}

// Works only if the volume was read with osType in the mask. A missing type and a type without a
// key name both give nullopt, which each caller turns into its own error.
std::optional<std::string> OsTypeKeyName(const Network_Storage& volume) {
  if (!volume.OsType || !volume.OsType->KeyName) return std::nullopt;
  return *volume.OsType->KeyName;
}

}  // namespace

// An id alone does not tell what kind of host it names, so each host gets the object type of the
// list it came from. Hardware {11} with virtual servers {11, 12} gives three hosts, two of them
// with id 11 but different types. Repeated ids are kept, and four empty lists give an empty
// result.
std::vector<datatypes::Container_Network_Storage_Host> PopulateHostTemplates(
    const IdList& hardware_ids, const IdList& virtual_server_ids, const IdList& ip_address_ids,
    const IdList& subnet_ids) {
  std::vector<datatypes::Container_Network_Storage_Host> hosts;
  auto add = [&hosts](const IdList& ids, const char* object_type) {
    for (std::int64_t id : ids) {
      datatypes::Container_Network_Storage_Host host;
      host.Id = id;
      host.ObjectType = object_type;
      hosts.push_back(std::move(host));
    }
  };
  add(hardware_ids, "Skarneth_Hardware");
  add(virtual_server_ids, "Skarneth_Virtual_Guest");
  add(ip_address_ids, "Skarneth_Network_Subnet_IpAddress");
  add(subnet_ids, "Skarneth_Network_Subnet");
  return hosts;
}

storageManager::storageManager(infra_api::session::Session& session)
    : StorageService(services::GetNetworkStorageService(session)),
      PackageService(services::GetProductPackageService(session)),
      OrderService(services::GetProductOrderService(session)),
      AccountService(services::GetAccountService(session)),
      BillingService(services::GetBillingItemService(session)),
      LocationService(services::GetLocationDatacenterService(session)),
      AllowedHostService(services::GetNetworkStorageAllowedHostService(session)) {}

std::unique_ptr<StorageManager> NewStorageManager(infra_api::session::Session& session) {
  return std::make_unique<storageManager>(session);
}

Result<std::vector<datatypes::Network_Storage_Allowed_Host>> storageManager::AuthorizeHostToVolume(
    std::int64_t volume_id, const IdList& hardware_ids, const IdList& virtual_server_ids,
    const IdList& ip_address_ids, const IdList& subnet_ids) {
  // The list is not tested for being empty, so the request goes out even when all four id lists
  // are.
  auto hosts = PopulateHostTemplates(hardware_ids, virtual_server_ids, ip_address_ids, subnet_ids);
  return StorageService.Id(volume_id).AllowAccessFromHostList(hosts);
}

Result<std::vector<datatypes::Network_Storage_Allowed_Host>>
storageManager::DeauthorizeHostToVolume(std::int64_t volume_id, const IdList& hardware_ids,
                                        const IdList& virtual_server_ids,
                                        const IdList& ip_address_ids, const IdList& subnet_ids) {
  // Built just as in AuthorizeHostToVolume, so the same four arguments name the same hosts when
  // access is taken away.
  auto hosts = PopulateHostTemplates(hardware_ids, virtual_server_ids, ip_address_ids, subnet_ids);
  return StorageService.Id(volume_id).RemoveAccessFromHostList(hosts);
}

Status storageManager::CancelVolume(std::string_view volume_type, std::int64_t volume_id,
                                    std::string_view reason, bool immediate) {
  // The read is needed because a cancel is addressed to the billing item's id, not to the
  // volume's. As the mask is not empty, GetVolumeDetails does not look at the volume type here.
  auto volume = GetVolumeDetails(volume_type, volume_id, "id,billingItem.id");
  if (!volume) return Fail(volume.error());
  if (!volume->BillingItem || !volume->BillingItem->Id)
    return Fail(T("No billing item is found to cancel."));
  return Done(BillingService.Id(*volume->BillingItem->Id)
                  .CancelItem(immediate, true, std::string(reason), std::string()));
}

// Snapshot space is billed as a child of the volume's billing item. The cancel must carry the
// child's id, since the parent's id is what CancelVolume sends to cancel the volume itself.
Status storageManager::CancelSnapshotSpace(std::string_view volume_type, std::int64_t volume_id,
                                           std::string_view reason, bool immediate) {
  auto volume = GetVolumeDetails(volume_type, volume_id, "id,billingItem.activeChildren");
  if (!volume) return Fail(volume.error());
  // Points into volume's own list of children, so volume has to stay alive and unchanged until the
  // cancel is sent.
  const datatypes::Billing_Item* chosen = nullptr;
  if (volume->BillingItem) {
    for (const datatypes::Billing_Item& child : volume->BillingItem->ActiveChildren) {
      // A child without a category code compares unequal and is passed over. The first match wins:
      // with two such children, ids 52 and then 60, only 52 is cancelled.
      if (child.CategoryCode == "storage_snapshot_space") {
        chosen = &child;
        break;
      }
    }
  }
  // No billing item, no matching child and a child without an id all end in the same message. An
  // id of 0 counts as missing.
  if (chosen == nullptr || !chosen->Id || *chosen->Id == 0)
    return Fail(T("No snapshot space found to cancel."));
  return Done(BillingService.Id(*chosen->Id)
                  .CancelItem(immediate, true, std::string(reason), std::string()));
}

Result<Network_Storage> storageManager::CreateSnapshot(std::int64_t volume_id,
                                                       std::string_view notes) {
  return StorageService.Id(volume_id).CreateSnapshot(std::string(notes));
}

Status storageManager::DeleteSnapshot(std::int64_t snapshot_id) {
  return Done(StorageService.Id(snapshot_id).DeleteObject());
}

Status storageManager::DisableSnapshots(std::int64_t volume_id, std::string_view schedule_type) {
  return Done(StorageService.Id(volume_id).DisableSnapshots(std::string(schedule_type)));
}

Status storageManager::EnableSnapshot(std::int64_t volume_id, std::string_view schedule_type,
                                      std::int64_t retention_count, std::int64_t minute,
                                      std::int64_t hour, std::string_view day_of_week) {
  // Retention count, minute, hour and day go out as given for any schedule type, without a range
  // check here.
  return Done(StorageService.Id(volume_id).EnableSnapshots(
      std::string(schedule_type), retention_count, minute, hour, std::string(day_of_week)));
}

Status storageManager::FailBackFromReplicant(std::int64_t volume_id) {
  return Done(StorageService.Id(volume_id).FailbackFromReplicant());
}

Status storageManager::FailOverToReplicant(std::int64_t volume_id, std::int64_t replica_id) {
  return Done(StorageService.Id(volume_id).FailoverToReplicant(replica_id));
}

Result<std::vector<std::string>> storageManager::GetAllDatacenters() {
  auto datacenters = LocationService.GetDatacenters();
  if (!datacenters) return Fail(datacenters.error());
  std::vector<std::string> names;
  for (const datatypes::Location& datacenter : *datacenters) {
    // Data centers without a name are left out, so there can be fewer names than locations.
    if (datacenter.Name) names.push_back(*datacenter.Name);
  }
  // Sorted here so that the result does not depend on the order of the reply: wdc01, dal10, dal09
  // becomes dal09, dal10, wdc01.
  std::sort(names.begin(), names.end());
  return names;
}

Result<std::vector<datatypes::Location>> storageManager::GetReplicationLocations(
    std::int64_t volume_id) {
  return StorageService.Id(volume_id).GetValidReplicationTargetDatacenterLocations();
}

Result<std::vector<Network_Storage>> storageManager::GetReplicationPartners(
    std::int64_t volume_id) {
  return StorageService.Id(volume_id).GetReplicationPartners();
}

Result<Network_Storage> storageManager::GetVolumeAccessList(std::int64_t volume_id) {
  return StorageService.Id(volume_id).Mask(kAccessListMask).GetObject();
}

Result<Network_Storage> storageManager::GetVolumeDetails(std::string_view volume_type,
                                                         std::int64_t volume_id,
                                                         std::string_view mask) {
  // The volume type matters only for choosing a default mask. With a mask of the caller's own it
  // is not looked at, so "Invalid volume type" can arise only in this branch, and before a request
  // is sent.
  if (mask.empty()) {
    if (volume_type == "block") {
      mask = kBlockDetailMask;
    } else if (volume_type == "file") {
      mask = kFileDetailMask;
    } else {
      return Fail(T("Invalid volume type"));
    }
  }
  return StorageService.Id(volume_id).Mask(mask).GetObject();
}

Result<std::vector<Network_Storage>> storageManager::GetVolumeSnapshotList(std::int64_t volume_id) {
  return StorageService.Id(volume_id).Mask(kSnapshotListMask).GetSnapshots();
}

Result<std::vector<Network_Storage>> storageManager::ListVolumes(std::string_view volume_type,
                                                                 std::string_view datacenter,
                                                                 std::string_view username,
                                                                 std::string_view storage_type,
                                                                 std::int64_t order_id) {
  // The root must name the same list that is read at the end: conditions under
  // "iscsiNetworkStorage." belong to GetIscsiNetworkStorage, those under "nasNetworkStorage." to
  // GetNasNetworkStorage. Change the two together.
  std::string root;
  std::string kind;
  if (volume_type == "block") {
    root = "iscsiNetworkStorage.";
    kind = "BLOCK_STORAGE";
  } else if (volume_type == "file") {
    root = "nasNetworkStorage.";
    kind = "FILE_STORAGE";
  } else {
    return Fail(T("Invalid volume type"));
  }
  filter::Filters filters;
  // File listings carry this condition whatever the other arguments are; block listings have no
  // counterpart.
  if (volume_type == "file")
    filters.push_back(filter::Path(root + "serviceResource.type.type").NotEq("*NAS"));
  if (!datacenter.empty())
    filters.push_back(filter::Path(root + "serviceResource.datacenter.name").Eq(datacenter));
  if (!username.empty()) filters.push_back(filter::Path(root + "username").Eq(username));
  // A condition on the storage type is sent in either case, which keeps the listing to one kind.
  // "performance" with "block" has to equal PERFORMANCE_BLOCK_STORAGE; with no storage type, a key
  // name that contains BLOCK_STORAGE is enough.
  if (!storage_type.empty()) {
    filters.push_back(
        filter::Path(root + "storageType.keyName").Eq(Upper(storage_type) + "_" + kind));
  } else {
    filters.push_back(filter::Path(root + "storageType.keyName").Contains(kind));
  }
  if (order_id != 0)
    filters.push_back(filter::Path(root + "billingItem.orderItem.order.id").Eq(order_id));
  // The filter goes on a separate value, not on AccountService, so the next listing starts without
  // these conditions.
  auto account = AccountService.Filter(filters.Build());
  // Other types were turned away at the top, so what is not "block" here is "file".
  if (volume_type == "block") return account.Mask(kBlockListMask).GetIscsiNetworkStorage();
  return account.Mask(kFileListMask).GetNasNetworkStorage();
}

Result<Container_Product_Order_Receipt> storageManager::OrderVolume(
    std::string_view volume_type, std::string_view datacenter, std::string_view storage_type,
    std::string_view os_type, std::int64_t size, double tier, std::int64_t iops,
    std::int64_t snapshot_size) {
  // Comes before the package is fetched, so a wrong name ends the order early. A failed look-up is
  // reported with the text below, not with its own error.
  auto location_id = GetLocationId(LocationService, datacenter);
  if (!location_id)
    return Fail(
        T("Invalid datacenter name specified. Please provide the lower case short name "
          "(e.g.: dal09)."));
  auto package = GetPackage(PackageService, kStoragePackage);
  if (!package) return Fail(package.error());
  // The tier and the snapshot size reach the order only through the prices chosen here; the order
  // has no field set from either.
  auto prices =
      FindVolumePrices(*package, volume_type, storage_type, size, tier, iops, snapshot_size);
  if (!prices) return Fail(prices.error());
  datatypes::Container_Product_Order_Network_Storage_AsAService order;
  order.PackageId = package->Id;
  order.Location = std::to_string(*location_id);
  order.Quantity = 1;
  order.Prices = std::move(*prices);
  order.VolumeSize = size;
  // A file order carries no OS format, even when os_type is given.
  if (volume_type == "block") order.OsFormatType = OsFormat(os_type);
  // Only an exact "performance" sends an IOPS figure: size 100 and iops 500 give VolumeSize 100
  // and Iops 500. For other storage types iops goes no further than the price search.
  if (storage_type == "performance") order.Iops = iops;
  // Value is handed a pointer to the local order, so the order has to live until PlaceOrder
  // returns.
  return OrderService.PlaceOrder(datatypes::Value(&order), false);
}

Result<Container_Product_Order_Receipt> storageManager::OrderReplicantVolume(
    std::string_view volume_type, std::int64_t volume_id, std::string_view snapshot_schedule,
    std::string_view datacenter, double tier, std::int64_t iops, std::string_view os_type) {
  // Names what the order takes from the primary volume. The primary's osType is read for block
  // volumes only, so it is added for them alone.
  std::string mask =
      "billingItem.activeChildren,snapshotCapacityGb,schedules,hourlySchedule,dailySchedule,"
      "weeklySchedule,storageType.keyName,iops,storageTierLevel";
  if (volume_type == "block") mask += ",osType";
  auto origin = GetVolumeDetails(volume_type, volume_id, mask);
  if (!origin) return Fail(origin.error());
  std::string chosen_os_type(os_type);
  // A given os_type wins, and the primary's own is used only when it is empty. This is settled
  // before the package and location are fetched, so a missing type stops the order early.
  if (volume_type == "block" && chosen_os_type.empty()) {
    auto found = OsTypeKeyName(*origin);
    if (!found)
      return Fail(T("Cannot find primary volume's os-type automatically; must specify manually."));
    chosen_os_type = *found;
  }
  auto package = GetPackage(PackageService, kStoragePackage);
  if (!package) return Fail(package.error());
  auto location_id = GetLocationId(LocationService, datacenter);
  if (!location_id) return Fail(location_id.error());
  auto order = PrepareSaaSReplicantOrderObject(*package, snapshot_schedule, *location_id, tier,
                                               iops, *origin, volume_type);
  if (!order) return Fail(order.error());
  // Uses the chosen text, because os_type itself may still be empty.
  if (volume_type == "block") order->OsFormatType = OsFormat(chosen_os_type);
  return OrderService.PlaceOrder(datatypes::Value(&*order), false);
}

Result<Container_Product_Order_Receipt> storageManager::OrderDuplicateVolume(
    std::string_view volume_type, std::int64_t origin_volume_id, std::int64_t origin_snapshot_id,
    std::int64_t size, std::int64_t iops, double tier, std::int64_t snapshot_size) {
  std::string mask =
      "id,billingItem.location,snapshotCapacityGb,storageType.keyName,capacityGb,"
      "originalVolumeSize,provisionedIops,storageTierLevel";
  if (volume_type == "block") mask += ",osType.keyName";
  auto origin = GetVolumeDetails(volume_type, origin_volume_id, mask);
  if (!origin) return Fail(origin.error());
  // A duplicate takes its OS type from the origin, as the caller has no argument for it. For a
  // file volume this stays empty.
  std::optional<std::string> os_type;
  if (volume_type == "block") {
    os_type = OsTypeKeyName(*origin);
    if (!os_type) return Fail(T("Cannot find original volume's os-type"));
  }
  auto package = GetPackage(PackageService, kStoragePackage);
  if (!package) return Fail(package.error());
  auto order =
      PrepareDuplicateOrderObject(*package, *origin, iops, tier, size, snapshot_size, volume_type);
  if (!order) return Fail(order.error());
  // Holds a value for block volumes only, as a block origin without a type has already failed, so
  // this also serves as the test for block.
  if (os_type) order->OsFormatType = OsFormat(*os_type);
  // 0 means that no snapshot was named; the field is then left unset, so the id 0 is not sent.
  if (origin_snapshot_id != 0) order->DuplicateOriginSnapshotId = origin_snapshot_id;
  return OrderService.PlaceOrder(datatypes::Value(&*order), false);
}

Result<Container_Product_Order_Receipt> storageManager::OrderSnapshotSpace(
    std::string_view volume_type, std::int64_t volume_id, std::int64_t size, double tier,
    std::int64_t iops, bool upgrade) {
  auto package = GetPackage(PackageService, kStoragePackage);
  if (!package) return Fail(package.error());
  auto volume = GetVolumeDetails(volume_type, volume_id,
                                 "serviceResource.datacenter.id,billingItem,storageTierLevel,"
                                 "storageType.keyName,iops");
  if (!volume) return Fail(volume.error());
  // The category code only has to be present; its value is not used further down.
  if (!volume->BillingItem || !volume->BillingItem->CategoryCode)
    return Fail(T("Unable to find category code from this volume."));
  auto word = StorageTypeWord(*volume);
  if (!word) return Fail(word.error());
  // Has to come before the price search, which takes the same tier and iops variables. The
  // returned value itself is used only to detect a failure.
  if (auto resolved = ResolveTierOrIops(*volume, *word, tier, iops); !resolved)
    return Fail(resolved.error());
  auto price = FindSaasSnapshotSpacePrice(*package, size, tier, iops);
  if (!price) return Fail(price.error());
  // Each level is tested before the next one is read. Without the data center's id there is no
  // Location for the order, so the call fails instead of sending one that lacks it.
  const auto& resource = volume->ServiceResource;
  if (!resource || !resource->Datacenter || !resource->Datacenter->Id)
    return Fail(MissingField("serviceResource.datacenter.id"));
  // Only one of the two records is filled and sent. The upgrade type derives from the plain one,
  // so fill can set the common fields of either through a base reference.
  datatypes::Container_Product_Order_Network_Storage_Enterprise_SnapshotSpace_Upgrade upgrade_order;
  datatypes::Container_Product_Order_Network_Storage_Enterprise_SnapshotSpace new_order;
  auto fill =
      [&](datatypes::Container_Product_Order_Network_Storage_Enterprise_SnapshotSpace& order) {
        order.VolumeId = volume_id;
        order.PackageId = package->Id;
        order.Location = std::to_string(*resource->Datacenter->Id);
        order.Quantity = 1;
        order.Prices = {*price};
      };
  // fill gives both orders the same contents, so the type of the record is what sets an upgrade
  // apart from a first order.
  if (upgrade) {
    fill(upgrade_order);
    return OrderService.PlaceOrder(datatypes::Value(&upgrade_order), false);
  }
  fill(new_order);
  return OrderService.PlaceOrder(datatypes::Value(&new_order), false);
}

Status storageManager::RestoreFromSnapshot(std::int64_t volume_id, std::int64_t snapshot_id) {
  return Done(StorageService.Id(volume_id).RestoreFromSnapshot(snapshot_id));
}

Status storageManager::SetCredentialPassword(std::int64_t host_id, std::string_view password) {
  // Bound to the id of an allowed host record, not of a volume, which is why it goes through a
  // service of its own.
  return Done(AllowedHostService.Id(host_id).SetCredentialPassword(std::string(password)));
}

Result<datatypes::Network_Storage_Property> storageManager::SetLunId(std::int64_t volume_id,
                                                                     std::int64_t lun_id) {
  return StorageService.Id(volume_id).CreateOrUpdateLunId(lun_id);
}

}  // namespace zt::infra_plugin::managers
