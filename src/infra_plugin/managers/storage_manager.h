// The storage manager: the one way the block and file storage commands reach the API for
// volumes, their access lists, snapshots, replicas and orders. It prints nothing and keeps
// nothing between calls; API errors come back unchanged.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "infra_api/datatypes/records/Container_Network_Storage_Host.h"
#include "infra_api/datatypes/records/Container_Product_Order_Receipt.h"
#include "infra_api/datatypes/records/Location.h"
#include "infra_api/datatypes/records/Network_Storage.h"
#include "infra_api/datatypes/records/Network_Storage_Allowed_Host.h"
#include "infra_api/datatypes/records/Network_Storage_Property.h"
#include "infra_api/services/account.h"
#include "infra_api/services/billing.h"
#include "infra_api/services/location.h"
#include "infra_api/services/network.h"
#include "infra_api/services/product.h"
#include "toolkit/error.h"

namespace zt::infra_plugin::managers {

namespace datatypes = infra_api::datatypes;

using IdList = std::vector<std::int64_t>;

// The volume type is "block" or "file", exactly.
class StorageManager {
 public:
  // Virtual because NewStorageManager hands out the implementation as a pointer to this interface
  // and it is deleted through that pointer.
  virtual ~StorageManager() = default;

  // Each list holds ids of one kind of host, and an empty list adds none of its kind. The result
  // is the API's allowed host records.
  virtual Result<std::vector<datatypes::Network_Storage_Allowed_Host>> AuthorizeHostToVolume(
      std::int64_t volume_id, const IdList& hardware_ids, const IdList& virtual_server_ids,
      const IdList& ip_address_ids, const IdList& subnet_ids) = 0;
  // Cancels the snapshot space and not the volume. Fails without sending a cancel when the volume
  // has no such space on its billing item.
  virtual Status CancelSnapshotSpace(std::string_view volume_type, std::int64_t volume_id,
                                     std::string_view reason, bool immediate) = 0;
  // Needs a billing item on the volume; without one it fails and nothing is cancelled.
  virtual Status CancelVolume(std::string_view volume_type, std::int64_t volume_id,
                              std::string_view reason, bool immediate) = 0;
  // The new snapshot comes back as a Network_Storage record with an id of its own, the one to use
  // for DeleteSnapshot and RestoreFromSnapshot.
  virtual Result<datatypes::Network_Storage> CreateSnapshot(std::int64_t volume_id,
                                                            std::string_view notes) = 0;
  // Put each id in the list of its kind: the kind is sent along with it, so an id in the wrong
  // list names a different host.
  virtual Result<std::vector<datatypes::Network_Storage_Allowed_Host>> DeauthorizeHostToVolume(
      std::int64_t volume_id, const IdList& hardware_ids, const IdList& virtual_server_ids,
      const IdList& ip_address_ids, const IdList& subnet_ids) = 0;
  // Takes the snapshot's own id, not its volume's. Both are plain integers for the same service,
  // so a mix-up is not noticed here.
  virtual Status DeleteSnapshot(std::int64_t snapshot_id) = 0;
  // Acts on the schedule named by schedule_type, which is passed on as text without a check.
  virtual Status DisableSnapshots(std::int64_t volume_id, std::string_view schedule_type) = 0;
  // The time values are sent for whichever schedule type is given, so pass something sensible even
  // where a schedule has no use for the hour or the day.
  virtual Status EnableSnapshot(std::int64_t volume_id, std::string_view schedule_type,
                                std::int64_t retention_count, std::int64_t minute,
                                std::int64_t hour, std::string_view day_of_week) = 0;
  // Needs just the volume's id, while the fail-over must also name a replica.
  virtual Status FailBackFromReplicant(std::int64_t volume_id) = 0;
  // A volume can have several replication partners, so replica_id has to say which one takes over.
  virtual Status FailOverToReplicant(std::int64_t volume_id, std::int64_t replica_id) = 0;
  // The data centers' short names in byte order.
  virtual Result<std::vector<std::string>> GetAllDatacenters() = 0;
  // Narrower than GetAllDatacenters: these are the valid replication targets of this one volume.
  virtual Result<std::vector<datatypes::Location>> GetReplicationLocations(
      std::int64_t volume_id) = 0;
  // Sets no mask, so the choice of fields is the API's. The default masks of GetVolumeDetails also
  // ask for the partners, with a fixed set of fields.
  virtual Result<std::vector<datatypes::Network_Storage>> GetReplicationPartners(
      std::int64_t volume_id) = 0;
  // Gives the volume's record, not a flat list: the allowed hosts hang off it in four lists, one
  // for each kind, with their credentials.
  virtual Result<datatypes::Network_Storage> GetVolumeAccessList(std::int64_t volume_id) = 0;
  // An empty mask takes the volume type's default.
  virtual Result<datatypes::Network_Storage> GetVolumeDetails(std::string_view volume_type,
                                                              std::int64_t volume_id,
                                                              std::string_view mask) = 0;
  // The records have the same type as volumes but hold only what the snapshot mask asks for, so do
  // not expect a volume's details in them.
  virtual Result<std::vector<datatypes::Network_Storage>> GetVolumeSnapshotList(
      std::int64_t volume_id) = 0;
  // Empty texts and an order id of 0 set no condition.
  virtual Result<std::vector<datatypes::Network_Storage>> ListVolumes(std::string_view volume_type,
                                                                      std::string_view datacenter,
                                                                      std::string_view username,
                                                                      std::string_view storage_type,
                                                                      std::int64_t order_id) = 0;
  // There is no argument for the OS type: a block duplicate takes the origin's and fails if that
  // cannot be read. An origin_snapshot_id of 0 names no snapshot.
  virtual Result<datatypes::Container_Product_Order_Receipt> OrderDuplicateVolume(
      std::string_view volume_type, std::int64_t origin_volume_id, std::int64_t origin_snapshot_id,
      std::int64_t size, std::int64_t iops, double tier, std::int64_t snapshot_size) = 0;
  // volume_id is the primary volume. For "block" an empty os_type stands for the primary's own,
  // and the order fails if that has none; for "file" os_type is ignored.
  virtual Result<datatypes::Container_Product_Order_Receipt> OrderReplicantVolume(
      std::string_view volume_type, std::int64_t volume_id, std::string_view snapshot_schedule,
      std::string_view datacenter, double tier, std::int64_t iops, std::string_view os_type) = 0;
  // upgrade is the caller's decision and is not worked out from the volume, so the caller has to
  // know whether to order new space or extend what is there.
  virtual Result<datatypes::Container_Product_Order_Receipt> OrderSnapshotSpace(
      std::string_view volume_type, std::int64_t volume_id, std::int64_t size, double tier,
      std::int64_t iops, bool upgrade) = 0;
  // datacenter is the lower case short name, such as dal09. iops is sent with the order only for
  // the storage type "performance", and os_type only for "block".
  virtual Result<datatypes::Container_Product_Order_Receipt> OrderVolume(
      std::string_view volume_type, std::string_view datacenter, std::string_view storage_type,
      std::string_view os_type, std::int64_t size, double tier, std::int64_t iops,
      std::int64_t snapshot_size) = 0;
  // The volume comes first and the snapshot second; both are integers, so swapped arguments still
  // compile.
  virtual Status RestoreFromSnapshot(std::int64_t volume_id, std::int64_t snapshot_id) = 0;
  // host_id is the id of an allowed host record, such as AuthorizeHostToVolume gives back, not the
  // id of the server or subnet itself.
  virtual Status SetCredentialPassword(std::int64_t host_id, std::string_view password) = 0;
  // One call serves both a volume that has a LUN id and one that has none yet. The result is the
  // property record, not the volume.
  virtual Result<datatypes::Network_Storage_Property> SetLunId(std::int64_t volume_id,
                                                               std::int64_t lun_id) = 0;
};

// The hosts an access change sends: hardware, then virtual servers, IP addresses, subnets.
std::vector<datatypes::Container_Network_Storage_Host> PopulateHostTemplates(
    const IdList& hardware_ids, const IdList& virtual_server_ids, const IdList& ip_address_ids,
    const IdList& subnet_ids);

// Implements the interface over the service values below. The methods bind ids, masks and filters
// to separate values and leave the members as they are, so one call's settings do not reach the
// next; a new method should do the same.
class storageManager : public StorageManager {
 public:
  // Builds all the services from the one session. Explicit, so a session is not silently converted
  // to a manager.
  explicit storageManager(infra_api::session::Session& session);

  Result<std::vector<datatypes::Network_Storage_Allowed_Host>> AuthorizeHostToVolume(
      std::int64_t volume_id, const IdList& hardware_ids, const IdList& virtual_server_ids,
      const IdList& ip_address_ids, const IdList& subnet_ids) override;
  Status CancelSnapshotSpace(std::string_view volume_type, std::int64_t volume_id,
                             std::string_view reason, bool immediate) override;
  Status CancelVolume(std::string_view volume_type, std::int64_t volume_id, std::string_view reason,
                      bool immediate) override;
  Result<datatypes::Network_Storage> CreateSnapshot(std::int64_t volume_id,
                                                    std::string_view notes) override;
  Result<std::vector<datatypes::Network_Storage_Allowed_Host>> DeauthorizeHostToVolume(
      std::int64_t volume_id, const IdList& hardware_ids, const IdList& virtual_server_ids,
      const IdList& ip_address_ids, const IdList& subnet_ids) override;
  Status DeleteSnapshot(std::int64_t snapshot_id) override;
  Status DisableSnapshots(std::int64_t volume_id, std::string_view schedule_type) override;
  Status EnableSnapshot(std::int64_t volume_id, std::string_view schedule_type,
                        std::int64_t retention_count, std::int64_t minute, std::int64_t hour,
                        std::string_view day_of_week) override;
  Status FailBackFromReplicant(std::int64_t volume_id) override;
  Status FailOverToReplicant(std::int64_t volume_id, std::int64_t replica_id) override;
  Result<std::vector<std::string>> GetAllDatacenters() override;
  Result<std::vector<datatypes::Location>> GetReplicationLocations(std::int64_t volume_id) override;
  Result<std::vector<datatypes::Network_Storage>> GetReplicationPartners(
      std::int64_t volume_id) override;
  Result<datatypes::Network_Storage> GetVolumeAccessList(std::int64_t volume_id) override;
  Result<datatypes::Network_Storage> GetVolumeDetails(std::string_view volume_type,
                                                      std::int64_t volume_id,
                                                      std::string_view mask) override;
  Result<std::vector<datatypes::Network_Storage>> GetVolumeSnapshotList(
      std::int64_t volume_id) override;
  Result<std::vector<datatypes::Network_Storage>> ListVolumes(std::string_view volume_type,
                                                              std::string_view datacenter,
                                                              std::string_view username,
                                                              std::string_view storage_type,
                                                              std::int64_t order_id) override;
  Result<datatypes::Container_Product_Order_Receipt> OrderDuplicateVolume(
      std::string_view volume_type, std::int64_t origin_volume_id, std::int64_t origin_snapshot_id,
      std::int64_t size, std::int64_t iops, double tier, std::int64_t snapshot_size) override;
  Result<datatypes::Container_Product_Order_Receipt> OrderReplicantVolume(
      std::string_view volume_type, std::int64_t volume_id, std::string_view snapshot_schedule,
      std::string_view datacenter, double tier, std::int64_t iops,
      std::string_view os_type) override;
  Result<datatypes::Container_Product_Order_Receipt> OrderSnapshotSpace(
      std::string_view volume_type, std::int64_t volume_id, std::int64_t size, double tier,
      std::int64_t iops, bool upgrade) override;
  Result<datatypes::Container_Product_Order_Receipt> OrderVolume(
      std::string_view volume_type, std::string_view datacenter, std::string_view storage_type,
      std::string_view os_type, std::int64_t size, double tier, std::int64_t iops,
      std::int64_t snapshot_size) override;
  Status RestoreFromSnapshot(std::int64_t volume_id, std::int64_t snapshot_id) override;
  Status SetCredentialPassword(std::int64_t host_id, std::string_view password) override;
  Result<datatypes::Network_Storage_Property> SetLunId(std::int64_t volume_id,
                                                       std::int64_t lun_id) override;

  // Volumes, snapshots and replicas all go through this service, told apart only by the id that a
  // call binds.
  infra_api::services::Network_Storage StorageService;
  infra_api::services::Product_Package PackageService;
  // Used as the last step of an order, once location, package and prices are known.
  infra_api::services::Product_Order OrderService;
  // Serves ListVolumes, where the search runs over the account's volumes and there is no single id
  // to bind.
  infra_api::services::Account AccountService;
  // Takes the id of a billing item, which the cancels first have to read from the volume.
  infra_api::services::Billing_Item BillingService;
  // Lists the data centers and turns a data center's name into the id that an order's Location
  // needs.
  infra_api::services::Location_Datacenter LocationService;
  infra_api::services::Network_Storage_Allowed_Host AllowedHostService;
};

// The caller owns the manager.
std::unique_ptr<StorageManager> NewStorageManager(infra_api::session::Session& session);

}  // namespace zt::infra_plugin::managers
