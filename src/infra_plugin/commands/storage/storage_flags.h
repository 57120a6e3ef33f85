// The flags the "sk block" and "sk file" commands declare alike; the flags that differ
// (host kinds, OS types, texts naming the namespace) stay in each command's file.
#pragma once

#include "infra_plugin/commands/kit/command.h"

namespace zt::infra_plugin::commands::storage {

using enum cmdline::FlagKind;

// Both texts spell out the same seven column names, so a new or renamed column has to be changed
// in each of them. They are help texts; the entries themselves check nothing.
inline constexpr kit::FlagDefinition kAccessListFlags[] = {
    {kString, "sortby",
     "Column to sort by, options are: id,name,type,private_ip_address,host_iqn,username,password"},
    {kStringList, "columns",
     "Columns to display, options are: "
     "id,name,type,private_ip_address,host_iqn,username,password"},
};

inline constexpr kit::FlagDefinition kSnapshotCancelFlags[] = {
    {kString, "reason", "An optional reason for cancellation"},
    {kBool, "immediate",
     "Cancel the snapshot space immediately instead of on the billing anniversary"},
    kit::kForceFlag,
};

// The letter before the comma is the short form and the word after it the long one. Code reads a
// value by the long name, as RunVolumeCount does with "datacenter" for "d,datacenter".
inline constexpr kit::FlagDefinition kSnapshotCreateFlags[] = {
    {kString, "n,note", "Notes to set on the new snapshot"},
};

inline constexpr kit::FlagDefinition kSnapshotDisableFlags[] = {
    {kString, "s,schedule-type", "Snapshot schedule [required], options are: HOURLY,DAILY,WEEKLY"},
};

// "[required]" and the ranges are plain help text: the entries set just a kind, a name and a text.
// A command using them has to test for itself that a flag was given and that a minute of 60 or an
// hour of 24 is refused.
inline constexpr kit::FlagDefinition kSnapshotEnableFlags[] = {
    {kString, "s,schedule-type", "Snapshot schedule [required], options are: HOURLY,DAILY,WEEKLY"},
    {kInt, "c,retention-count", "Number of snapshots to retain [required]"},
    {kInt, "m,minute",
     "Minute of the hour when snapshots should be taken, integer between 0 to 59"},
    {kInt, "r,hour", "Hour of the day when snapshots should be taken, integer between 0 to 23"},
    {kInt, "d,day-of-week",
     "Day of the week when snapshots should be taken, integer between 0 to 6. \n0 means "
     "Sunday,1 means Monday,2 means Tuesday,3 means Wendesday,4 means Thursday,5 means Friday,6 "
     "means Saturday"},
};

inline constexpr kit::FlagDefinition kSnapshotListFlags[] = {
    {kString, "sortby", "Column to sort by, options are: id,name,created,size_bytes"},
};

inline constexpr kit::FlagDefinition kVolumeCountFlags[] = {
    {kString, "d,datacenter", "Filter by datacenter shortname"},
};

}  // namespace zt::infra_plugin::commands::storage
