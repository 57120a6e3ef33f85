/*
 * Prints the values a user can choose from when ordering storage. Apart from the datacenters,
 * which come from the manager, the choices are fixed texts kept here. The tables for IOPS and
 * snapshot sizes are printed into strings first and then placed as single cells in the outer
 * table. Both are built from arrays that run in parallel to kSizes, where one index stands for one
 * size or range of sizes.
 */
#include <sstream>

#include "infra_plugin/cells/kit.h"
#include "infra_plugin/commands/storage/storage_commands.h"
#include "infra_plugin/managers/storage_manager.h"
#include "sdk/terminal/table.h"
#include "sdk/terminal/ui.h"

namespace zt::infra_plugin::commands::storage {
namespace {

using i18n::T;

// The choices shown to the user; the order itself is checked by the package's prices.
constexpr std::string_view kSizes[] = {"20",        "40",        "80",         "100",
                                       "250",       "500",       "1000",       "2000-3000",
                                       "4000-7000", "8000-9000", "10000-12000"};
// Entry i belongs to kSizes[i], as in the two arrays after it that are read by the same index.
// Index 7 is "2000-3000", with at least 200 IOPS, at most "6000 or 40000", and snapshots up to
// 2000. The loops run to the length of kSizes, so a size added there needs an entry in each array,
// or they read past the end.
constexpr std::string_view kMinIops[] = {"100", "100", "100", "100", "100", "100",
                                         "100", "200", "300", "500", "1000"};
constexpr std::string_view kMaxIops[] = {"1000",          "2000",          "4000",
                                         "6000",          "6000",          "6000 or 10000",
                                         "6000 or 20000", "6000 or 40000", "6000 or 48000",
                                         "6000 or 48000", "6000 or 48000"};
// Shared by the last three size ranges, from "4000-7000" up.
constexpr std::string_view kLargestSnapshots =
    "0,5,10,20,40,60,80,100,150,200,250,300,350,400,450,500,600,700,1000,2000,4000";
constexpr std::string_view kSnapshotSizes[] = {
    "0,5,10,20",
    "0,5,10,20,40",
    "0,5,10,20,40,60,80",
    "0,5,10,20,40,60,80,100",
    "0,5,10,20,40,60,80,100,150,200,250",
    "0,5,10,20,40,60,80,100,150,200,250,300,350,400,450,500",
    "0,5,10,20,40,60,80,100,150,200,250,300,350,400,450,500,600,700,1000",
    "0,5,10,20,40,60,80,100,150,200,250,300,350,400,450,500,600,700,1000,2000",
    kLargestSnapshots,
    kLargestSnapshots,
    kLargestSnapshots,
};

// Sizes run across as headers, with the minimum and maximum as two rows below. That makes twelve
// columns: the label and eleven sizes.
std::string IopsTable() {
  std::ostringstream text;
  std::vector<std::string> headers = {T("Size (GB)")};
  std::vector<std::string> minimum = {T("Min IOPS")};
  std::vector<std::string> maximum = {T("Max IOPS")};
  for (std::size_t i = 0; i < std::size(kSizes); ++i) {
    headers.emplace_back(kSizes[i]);
    minimum.emplace_back(kMinIops[i]);
    maximum.emplace_back(kMaxIops[i]);
  }
  sdk::terminal::PrintableTable table(text, headers);
  table.Add(minimum);
  table.Add(maximum);
  table.Print();
  return text.str();
}

// Laid out the other way from IopsTable: each size is a row, with its snapshot sizes joined in the
// second column.
std::string SnapshotTable() {
  std::ostringstream text;
  sdk::terminal::PrintableTable table(text,
                                      {T("Storage Size (GB)"), T("Available Snapshot Size (GB)")});
  for (std::size_t i = 0; i < std::size(kSizes); ++i) {
    table.Add({std::string(kSizes[i]), std::string(kSnapshotSizes[i])});
  }
  table.Print();
  return text.str();
}

// Puts a comma before an item once there is text already, so "20" and "40" give "20,40" and no
// items give an empty text.
std::string Joined(std::span<const std::string_view> items) {
  std::string joined;
  for (std::string_view item : items) joined += (joined.empty() ? "" : ",") + std::string(item);
  return joined;
}

}  // namespace

Status RunVolumeOptions(const Space& space, UI& ui, StorageManager& storage, cmdline::Context&) {
  // Not translated: the two headers read the same in every language.
  auto table = ui.Table({"name", "value"});
  // Fetched before any row is added and long before Print, so a failure shows the error alone and
  // no partial table.
  auto datacenters = storage.GetAllDatacenters();
  if (!datacenters) {
    return Fail(FailureError("Failed to get all datacenters.\n", {}, datacenters.error()));
  }
  table->Add({T("Storage Type"), "performance,endurance"});
  table->Add({T("Size (GB)"), Joined(kSizes)});
  // RunVolumeOrder checks against OsTypes() and repeats this list in its usage text, so a changed
  // OS type has to be updated in all three.
  if (space.os_type)
    table->Add({T("OS Type"), "HYPER_V,LINUX,VMWARE,WINDOWS_2008,WINDOWS_GPT,WINDOWS,XEN"});
  table->Add({T("IOPS"), IopsTable()});
  table->Add({T("Tier"), "0.25,2,4,10"});
  table->Add({T("Location"), cells::StringSliceToString(*datacenters)});
  table->Add({T("Snapshot Size (GB)"), SnapshotTable()});
  // The address is part of the message: a translation keeps it.
  table->Add({T("Note:"), T("IOPs limit above 6000 available in select data centers, refer "
                            "to:https://cloud.zantrel.com/docs/infrastructure/"
                            "storage-locations-and-features")});
  table->Print();
  return {};
}

}  // namespace zt::infra_plugin::commands::storage
