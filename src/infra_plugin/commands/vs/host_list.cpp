// "sk vs host-list": the account's dedicated hosts, filtered by the API.
#include "cmdline/app.h"
#include "infra_api/datatypes/records/Container_Virtual_DedicatedHost_AllocationStatus.h"
#include "infra_api/datatypes/records/Hardware_Router.h"
#include "infra_api/datatypes/records/Hardware_Router_Backend.h"
#include "infra_api/datatypes/records/Location.h"
#include "infra_plugin/cells/formatters.h"
#include "infra_plugin/commands/vs/vs_command.h"
#include "infra_plugin/i18n/i18n.h"
#include "sdk/terminal/table.h"
#include "sdk/terminal/ui.h"

namespace zt::infra_plugin::commands::vs {
namespace {

// Lists dedicated hosts with one table row per host. The filters go straight to the manager and
// nothing is filtered here, so Run only deals with a failed request, an empty list and the layout
// of the rows. Allocation figures are shown as pairs of used and total amounts.
class HostList final : public VsCommand {
 public:
  using VsCommand::VsCommand;
  Status Run(cmdline::Context& context);
};

using enum cmdline::FlagKind;

constexpr kit::FlagDefinition kHostListFlags[] = {
    {kString, "n,name", "Filter by name of the dedicated host"},
    {kString, "d,datacenter", "Filter by datacenter of the dedicated host"},
    {kString, "owner", "Filter by owner of the dedicated host"},
    {kInt, "order", "Filter by ID of the order which purchased this dedicated host"},
};

}  // namespace

extern constexpr kit::CommandDefinition kHostList = {
    .Name = "host-list",
    .Description = "List dedicated hosts on your account",
    .Usage = "${COMMAND_NAME} sk vs host-list [OPTIONS]",
    .Flags = kHostListFlags,
    .Run = &kit::Run<HostList>,
};

using i18n::T;

Status HostList::Run(cmdline::Context& context) {
  // The flags are read without checking whether they were given, so the manager receives all four
  // values on each call.
  auto hosts =
      VirtualServerManager.ListDedicatedHost(context.String("name"), context.String("datacenter"),
                                             context.String("owner"), context.Int("order"));
  if (!hosts) {
    return Fail(cmdline::NewExitError(
        T("Failed to list dedicated hosts on your account.\n") + hosts.error().message(), 2));
  }
  // An empty list is a success, but it gets a sentence instead of a table with headings only.
  if (hosts->empty()) {
    UI.Say(T("No dedicated hosts are found."));
    return {};
  }
  auto table =
      UI.Table({T("id"), T("name"), T("datacenter"), T("router"), T("cpu (allocated/total)"),
                T("memory (allocated/total)"), T("disk (allocated/total)"), T("guests")});
  // Takes two pointers to members, so one helper serves cpu, memory and disk. With 8 allocated of
  // 56 the cell reads 8/56, and without a status record it reads -/-. The status is dereferenced
  // first because standard smart pointers offer no ->* operator.
  auto pair = [](const auto& status, auto allocated, auto total) {
    if (!status) return std::string("-/-");
    return cells::FormatIntPointer((*status).*allocated) + "/" +
           cells::FormatIntPointer((*status).*total);
  };
  using Status_ = infra_api::datatypes::Container_Virtual_DedicatedHost_AllocationStatus;
  // The alias above ends in an underscore to keep it apart from the Status that Run returns.
  for (const auto& host : *hosts) {
    const auto& status = host.AllocationStatus;
    // The cells must stay in the order of the eight headings. Datacenter and router are separate
    // records that may be missing, so each is tested before its name is read and shows a dash
    // otherwise.
    table->Add({cells::FormatIntPointer(host.Id), cells::FormatStringPointer(host.Name),
                host.Datacenter ? cells::FormatStringPointer(host.Datacenter->Name) : "-",
                host.BackendRouter ? cells::FormatStringPointer(host.BackendRouter->Hostname) : "-",
                pair(status, &Status_::CpuAllocated, &Status_::CpuCount),
                pair(status, &Status_::MemoryAllocated, &Status_::MemoryCapacity),
                pair(status, &Status_::DiskAllocated, &Status_::DiskCapacity),
                cells::FormatUIntPointer(host.GuestCount)});
  }
  table->Print();
  return {};
}

}  // namespace zt::infra_plugin::commands::vs
