// The flag rows the "sk block" and "sk file" commands declare alike; the rows that differ
// (host kinds, OS types, texts naming the namespace) stay in each namespace's rows file.
#pragma once

#include "infra_plugin/metadata/rows.h"

namespace zt::infra_plugin::metadata::storage_flags {

using enum FlagKind;

// Inline gives the files that include this header one shared array. The seven column names are
// plain help text and stand in both rows, so a new column has to be added twice.
inline constexpr FlagRow kAccessListFlags[] = {
    {kString, "sortby",
     "Column to sort by, options are: id,name,type,private_ip_address,host_iqn,username,password"},
    {kStringList, "columns",
     "Columns to display, options are: "
     "id,name,type,private_ip_address,host_iqn,username,password"},
};

// The immediate switch changes when the space goes: without it, cancellation waits for the billing
// anniversary.
inline constexpr FlagRow kSnapshotCancelFlags[] = {
    {kString, "reason", "An optional reason for cancellation"},
    {kBool, "immediate",
     "Cancel the snapshot space immediately instead of on the billing anniversary"},
    kForceFlag,
};

inline constexpr FlagRow kSnapshotCreateFlags[] = {
    {kString, "n,note", "Notes to set on the new snapshot"},
};

// The same row heads kSnapshotEnableFlags word for word, so a new schedule type has to be added in
// both lists.
inline constexpr FlagRow kSnapshotDisableFlags[] = {
    {kString, "s,schedule-type", "Snapshot schedule [required], options are: HOURLY,DAILY,WEEKLY"},
};

// The ranges and the [required] marks are wording for the reader; the rows here hold just a kind,
// names and usage. For example, -s WEEKLY -c 4 -m 30 -r 2 -d 1 asks for a snapshot on Mondays at
// 02:30 with four kept.
inline constexpr FlagRow kSnapshotEnableFlags[] = {
    {kString, "s,schedule-type", "Snapshot schedule [required], options are: HOURLY,DAILY,WEEKLY"},
    {kInt, "c,retention-count", "Number of snapshots to retain [required]"},
    {kInt, "m,minute", "Minute of the hour when snapshots should be taken, integer between 0 to 59"},
    {kInt, "r,hour", "Hour of the day when snapshots should be taken, integer between 0 to 23"},
    {kInt, "d,day-of-week",
     "Day of the week when snapshots should be taken, integer between 0 to 6. \n0 means "
     "Sunday,1 means Monday,2 means Tuesday,3 means Wendesday,4 means Thursday,5 means Friday,6 "
     "means Saturday"},
};

inline constexpr FlagRow kSnapshotListFlags[] = {
    {kString, "sortby", "Column to sort by, options are: id,name,created,size_bytes"},
};

inline constexpr FlagRow kVolumeCountFlags[] = {
    {kString, "d,datacenter", "Filter by datacenter shortname"},
};

}  // namespace zt::infra_plugin::metadata::storage_flags
