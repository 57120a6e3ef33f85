// "sk vs options": the choices a create may name, one row per kind.
#include <algorithm>
#include <map>

#include "cmdline/app.h"
#include "infra_api/datatypes/records/Container_Virtual_Guest_Configuration.h"
#include "infra_api/datatypes/records/Container_Virtual_Guest_Configuration_Option.h"
#include "infra_api/datatypes/records/Location.h"
#include "infra_api/datatypes/records/Product_Item_Price.h"
#include "infra_api/datatypes/records/Product_Package_Preset.h"
#include "infra_api/datatypes/records/Virtual_Disk_Image.h"
#include "infra_api/datatypes/records/Virtual_Guest_Block_Device.h"
#include "infra_api/datatypes/records/Virtual_Guest_Network_Component.h"
#include "infra_plugin/cells/formatters.h"
#include "infra_plugin/cells/kit.h"
#include "infra_plugin/commands/vs/vs_command.h"
#include "infra_plugin/i18n/i18n.h"
#include "sdk/terminal/table.h"
#include "sdk/terminal/ui.h"
#include "toolkit/text.h"

namespace zt::infra_plugin::commands::vs {
namespace {

// Prints what may be chosen when creating a virtual server, as a two-column table of names and
// values. Run fetches all the options in one call and then goes through them kind by kind: data
// centers, flavors, cores, memory, operating systems, disks and network speeds. Each part skips
// options that lack the fields it reads, collects the values in lists and adds its rows through
// the lambdas texts or integers. Rows appear in the order they are added, so moving a part moves
// its rows; the table is printed once, at the end.
class Options final : public VsCommand {
 public:
  using VsCommand::VsCommand;
  Status Run(cmdline::Context& context);
};

}  // namespace

extern constexpr kit::CommandDefinition kOptions = {
    .Name = "options",
    .Description = "List options for creating virtual server instance",
    .Usage =
        "${COMMAND_NAME} sk vs options [OPTIONS]\n\nEXAMPLE:\n"
        "   ${COMMAND_NAME} sk vs options\n"
        "   This command lists all the options for creating a virtual server instance, eg."
        "datacenters, cpu, memory, os, disk, network speed, etc.",
    .Run = &kit::Run<Options>,
};

namespace {

using i18n::T;
using infra_api::datatypes::Container_Virtual_Guest_Configuration_Option;
using Integers = std::vector<std::int64_t>;

// One flavor row: the code to look for in a flavor's key name and the words shown for it.
struct Family {
  std::string_view code;
  // Passed through T on its own before it is put into the row's name, so it is a message id as
  // well as a text.
  std::string_view label;
};
constexpr Family kFamilies[] = {{"B1", "balanced"},
                                {"BL1", "balanced local - hdd"},
                                {"BL2", "balanced local - ssd"},
                                {"C1", "compute"},
                                {"M1", "memory"}};

// A missing price and a missing flag both count as false, so such an option lands in the ordinary
// list and not in the dedicated host one.
bool DedicatedHostPrice(const Container_Virtual_Guest_Configuration_Option& option) {
  return option.ItemPrice && option.ItemPrice->DedicatedHostInstanceFlag.value_or(false);
}

// Takes its list by value, so the sort works on a copy and the caller's list keeps its order.
// Duplicates stay.
Integers Sorted(Integers values) {
  std::sort(values.begin(), values.end());
  return values;
}

}  // namespace

Status Options::Run(cmdline::Context&) {
  auto options = VirtualServerManager.GetCreateOptions();
  if (!options) {
    return Fail(cmdline::NewExitError(
        T("Failed to get virtual server creation options.\n") + options.error().message(), 2));
  }
  auto table = UI.Table({T("Name"), T("Value")});
  // Both lambdas join a list into one cell and add one row. An empty list still gives a row, so a
  // kind without choices remains visible.
  auto texts = [&](std::string label, const std::vector<std::string>& values) {
    table->Add({std::move(label), cells::StringSliceToString(values)});
  };
  auto integers = [&](std::string label, const Integers& values) {
    table->Add({std::move(label), cells::IntSliceToString(values)});
  };

  std::vector<std::string> datacenters;
  for (const auto& option : options->Datacenters) {
    if (option.Template && option.Template->Datacenter) {
      datacenters.push_back(cells::FormatStringPointer(option.Template->Datacenter->Name));
    }
  }
  texts(T("datacenter"), datacenters);

  // The code may stand anywhere in the key name. "B1_2X4" goes to the balanced row; "BL1_2X4" does
  // not, because the L parts the B from the 1, and it is found by "BL1" instead. A flavor that
  // matches no code is not listed.
  for (const auto& family : kFamilies) {
    std::vector<std::string> flavors;
    for (const auto& option : options->Flavors) {
      if (option.Flavor && option.Flavor->KeyName &&
          option.Flavor->KeyName->find(family.code) != std::string::npos) {
        flavors.push_back(*option.Flavor->KeyName);
      }
    }
    texts(T("flavors ({{.Flavor}})", {{"Flavor", T(family.label)}}), flavors);
  }

  Integers standard_cpus, dedicated_cpus, host_cpus;
  for (const auto& option : options->Processors) {
    if (!option.Template || !option.Template->StartCpus) continue;
    const auto& guest = *option.Template;
    // Tests whether the flag is present, not whether it is true: standard means no flag at all and
    // no dedicated host. The next branch asks for the value. A flag that is present but false goes
    // on to the host test, and without a host the option joins no list.
    if (!guest.DedicatedAccountHostOnlyFlag && !guest.DedicatedHost) {
      standard_cpus.push_back(*guest.StartCpus);
    } else if (guest.DedicatedAccountHostOnlyFlag.value_or(false)) {
      dedicated_cpus.push_back(*guest.StartCpus);
    } else if (guest.DedicatedHost) {
      host_cpus.push_back(*guest.StartCpus);
    }
  }
  integers(T("cpu (standard)"), Sorted(standard_cpus));
  integers(T("cpu (dedicated)"), Sorted(dedicated_cpus));
  integers(T("cpu (dedicated host)"), Sorted(host_cpus));

  Integers memory, host_memory;
  for (const auto& option : options->Memory) {
    if (!option.Template || !option.Template->MaxMemory) continue;
    (DedicatedHostPrice(option) ? host_memory : memory).push_back(*option.Template->MaxMemory);
  }
  integers(T("memory"), Sorted(memory));
  integers(T("memory (dedicated host)"), Sorted(host_memory));

  // The group is the part of the code before the first underscore: "CENTOS_7_64" goes under
  // "CENTOS". A code without one is its own group, since find then gives npos and substr takes the
  // whole string.
  std::map<std::string, std::vector<std::string>> systems;  // sorted by group key
  for (const auto& option : options->OperatingSystems) {
    if (!option.Template || !option.Template->OperatingSystemReferenceCode) continue;
    const std::string& code = *option.Template->OperatingSystemReferenceCode;
    systems[code.substr(0, code.find('_'))].push_back(code);
  }
  for (auto& [group, codes] : systems) {
    // Compares as text, not by version number: "DEBIAN_10_64" comes before "DEBIAN_9_64".
    std::sort(codes.begin(), codes.end());
    texts(T("os ({{.OS}})", {{"OS", group}}), codes);
  }

  // San, then local, then dedicated-host local disks; each group by label.
  std::map<std::string, Integers> disk_groups[3];
  for (const auto& option : options->BlockDevices) {
    // Both flags must be present here, whatever their value, because they are dereferenced below.
    // That is stricter than DedicatedHostPrice, which reads a missing flag as false.
    if (!option.Template || !option.ItemPrice || !option.Template->LocalDiskFlag ||
        !option.ItemPrice->DedicatedHostInstanceFlag || option.Template->BlockDevices.empty()) {
      continue;
    }
    // Only the first block device of an option is looked at; the check above has made sure that
    // there is one.
    const auto& device = option.Template->BlockDevices.front();
    if (!device.Device || !device.DiskImage || !device.DiskImage->Capacity) continue;
    bool local = *option.Template->LocalDiskFlag;
    bool host = *option.ItemPrice->DedicatedHostInstanceFlag;
    // A disk that is not local is group 0 whatever the host flag says; a local one is 2 with the
    // flag and 1 without. The number picks both the map and the label, so the order of kLabels has
    // to match.
    int group = !local ? 0 : host ? 2 : 1;
    static constexpr const char* kLabels[] = {"san disk (%s)", "local disk (%s)",
                                              "local (dedicated host) disk (%s)"};
    // Device "2" in group 0 becomes the key "san disk (2)", and options with the same label share
    // one row. The map orders labels as text, so "(10)" precedes "(2)". Capacities keep the order
    // in which the options came.
    disk_groups[group][toolkit::ReplaceAll(kLabels[group], "%s", *device.Device)].push_back(
        *device.DiskImage->Capacity);
  }
  for (const auto& group : disk_groups) {
    for (const auto& [label, capacities] : group) integers(label, capacities);
  }

  Integers nics, host_nics;
  for (const auto& option : options->NetworkComponents) {
    if (!option.Template || !option.ItemPrice || option.Template->NetworkComponents.empty() ||
        !option.Template->NetworkComponents.front().MaxSpeed) {
      continue;
    }
    // A reference, so the search and the push below both work on the list chosen here.
    auto& list = DedicatedHostPrice(option) ? host_nics : nics;
    std::int64_t speed = *option.Template->NetworkComponents.front().MaxSpeed;
    // Keeps each speed once per list: 100, 1000, 100 gives 100, 1000. The same speed may still
    // stand in both lists.
    if (std::find(list.begin(), list.end(), speed) == list.end()) list.push_back(speed);
  }
  integers(T("nic"), Sorted(nics));
  integers(T("nic (dedicated host)"), Sorted(host_nics));
  table->Print();
  return {};
}

}  // namespace zt::infra_plugin::commands::vs
