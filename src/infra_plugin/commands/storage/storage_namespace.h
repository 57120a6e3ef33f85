// The block and file storage commands share one implementation per command; what tells the
// two namespaces apart is one table each (commands/block/block_namespace.cpp and its file
// twin): the volume type, every rule where they differ and every text that names the
// namespace. Texts that both namespaces print alike stay in the shared code.
#pragma once

#include <span>
#include <string_view>

namespace zt::infra_plugin::commands::storage {

struct StorageNamespace {
  std::string_view volume_type;  // "block" or "file", passed to every manager call
  // Block ids must be at least 1; file ids are only parsed, so 0 and -5 reach the manager.
  bool ids_at_least_one;
  // The default columns of volume-list, in order; "created_by" is the one optional column.
  std::span<const std::string_view> list_columns;
  std::span<const std::string_view> sort_keys;
  // volume-detail shows "LUN Id" after the capacity (block) or "Mount Address" after the
  // target address (file).
  bool detail_lun_id;
  bool detail_mount_address;
  // Block asks for an OS type in volume-order and replica-order and lists them in
  // volume-options; file has none and sends the empty text.
  bool os_type;
  // volume-order: file refuses an empty -d; block passes it on.
  bool order_datacenter_not_empty;
  // The access commands of file take subnets too (-s, --subnet-id).
  bool subnet_hosts;

  // volume-cancel
  std::string_view cancel_question;
  std::string_view cancel_failed;
  std::string_view cancelled;
  std::string_view cancelled_immediately;
  // volume-order and volume-duplicate
  std::string_view order_hint;
  std::string_view order_failed;
  std::string_view order_storage_type_usage;
  std::string_view order_size_usage;
  std::string_view order_datacenter_usage;
  std::string_view order_iops_required_usage;
  std::string_view order_tier_usage;
  // snapshot-order, replica-order and volume-order
  std::string_view iops_range_usage;
  std::string_view iops_multiple_usage;
  // snapshot commands
  std::string_view snapshot_cancel_question;
  std::string_view snapshot_cancelled;
  std::string_view snapshot_cancelled_immediately;
  std::string_view snapshot_restored;
  std::string_view snapshot_size_usage;
  // replica-order
  std::string_view replica_datacenter_usage;
};

}  // namespace zt::infra_plugin::commands::storage
