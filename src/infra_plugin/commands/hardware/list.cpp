// "sk hardware list": the account's servers, filtered by the API, in the chosen columns.
#include "cmdline/app.h"
#include "infra_api/datatypes/records/Billing_Item_Hardware.h"
#include "infra_api/datatypes/records/Billing_Order.h"
#include "infra_api/datatypes/records/Billing_Order_Item.h"
#include "infra_api/datatypes/records/Hardware_Status.h"
#include "infra_api/datatypes/records/Location.h"
#include "infra_api/datatypes/records/Software_Component_OperatingSystem.h"
#include "infra_api/datatypes/records/Software_Description.h"
#include "infra_api/datatypes/records/Software_License.h"
#include "infra_api/datatypes/records/Tag_Reference.h"
#include "infra_api/datatypes/records/User_Customer.h"
#include "infra_plugin/cells/formatters.h"
#include "infra_plugin/cells/hardwaresort.h"
#include "infra_plugin/cells/kit.h"
#include "infra_plugin/commands/hardware/hardware_command.h"
#include "infra_plugin/i18n/i18n.h"
#include "sdk/terminal/table.h"
#include "sdk/terminal/ui.h"

namespace zt::infra_plugin::commands::hardware {
namespace {

class List final : public HardwareCommand {
 public:
  using HardwareCommand::HardwareCommand;
  Status Run(cmdline::Context& context);
};

using enum cmdline::FlagKind;

// Apart from sortby and columns, the flags go to ListHardware as they are, without a check of
// their values here.
constexpr kit::FlagDefinition kListFlags[] = {
    {kInt, "c,cpu", "Filter by number of CPU cores"},
    {kString, "D,domain", "Filter by domain"},
    {kString, "H,hostname", "Filter by hostname"},
    {kString, "d,datacenter", "Filter by datacenter"},
    {kInt, "m,memory", "Filter by memory in gigabytes"},
    {kInt, "n,network", "Filter by network port speed in Mbps"},
    {kStringList, "g,tag", "Filter by tags, multiple occurrence allowed"},
    {kString, "p,public-ip", "Filter by public IP address"},
    {kString, "v,private-ip", "Filter by private IP address"},
    {kInt, "o,order", "Filter by ID of the order which purchased hardware server"},
    {kString, "owner", "Filter by ID of the owner"},
    {kString, "sortby",
     "Column to sort by, default:hostname, "
     "option:id,guid,hostname,domain,public_ip,private_ip,datacenter,status,ipmi_ip,created,"
     "created_by"},
    {kStringList, "columns",
     " Columns to display, default:id,hostname,domain,public_ip,private_ip,datacenter,status, "
     "options:guid,cpu,memory,os,ipmi_ip,created,created_by,tags"},
};

}  // namespace

extern constexpr kit::CommandDefinition kList = {
    .Name = "list",
    .Description = "List hardware servers",
    .Usage = "${COMMAND_NAME} sk hardware list [OPTIONS]",
    .Flags = kListFlags,
    .Run = &kit::Run<List>,
};

namespace {

using infra_api::datatypes::Hardware_Server;

// Made on first use: a static vector would be built at every start of zt.
const std::vector<std::string>& DefaultColumns() {
  static const std::vector<std::string> columns = {
      "id", "hostname", "domain", "public_ip", "private_ip", "datacenter", "status"};
  return columns;
}
// A name added here or to the defaults needs its own branch in Cell, which prints the tags for a
// name it does not know.
const std::vector<std::string>& OptionalColumns() {
  static const std::vector<std::string> columns = {"guid",    "cpu",     "memory",     "os",
                                                   "ipmi_ip", "created", "created_by", "tags"};
  return columns;
}
// The names ValidateColumns is given for --sortby. A name that is here but not in kSortKeys, such
// as tags, has no order to run, and the null check in Run answers it with a usage error.
const std::vector<std::string>& SortColumns() {
  static const std::vector<std::string> columns = {
      "id",  "hostname", "domain", "public_ip", "private_ip", "datacenter", "status", "guid",
      "cpu", "memory",   "os",     "ipmi_ip",   "created",    "created_by", "tags"};
  return columns;
}

// Each instance is a plain function with the same signature, so orders of different types fit in
// one constexpr table of sort keys. The Order object is built around the vector for this one call.
template <class Order>
void SortWith(std::vector<Hardware_Server>& servers) {
  cells::Sort(Order(servers));
}

// Every sortable column but tags; no --sortby is by host name.
constexpr SortKey<Hardware_Server> kSortKeys[] = {
    {"", SortWith<cells::HardwareByHostname>},
    {"id", SortWith<cells::HardwareById>},
    {"hostname", SortWith<cells::HardwareByHostname>},
    {"domain", SortWith<cells::HardwareByDomain>},
    {"public_ip", SortWith<cells::HardwareByPublicIP>},
    {"private_ip", SortWith<cells::HardwareByPrivateIP>},
    {"datacenter", SortWith<cells::HardwareByLocation>},
    {"status", SortWith<cells::HardwareByStatus>},
    {"guid", SortWith<cells::HardwareByGuid>},
    {"cpu", SortWith<cells::HardwareByCPU>},
    {"memory", SortWith<cells::HardwareByMemory>},
    {"os", SortWith<cells::HardwareByOS>},
    {"ipmi_ip", SortWith<cells::HardwareByRemoteIP>},
    {"created", SortWith<cells::HardwareByCreated>},
    {"created_by", SortWith<cells::HardwareByCreatedBy>},
};

// An incomplete billing chain gives an empty cell here, where a missing operating system gives a
// dash.
std::string CreatedBy(const Hardware_Server& server) {
  const auto& billing = server.BillingItem;
  if (!billing || !billing->OrderItem || !billing->OrderItem->Order ||
      !billing->OrderItem->Order->UserRecord) {
    return "";
  }
  return cells::FormatStringPointer(billing->OrderItem->Order->UserRecord->Username);
}

std::string OperatingSystem(const Hardware_Server& server) {
  const auto& os = server.OperatingSystem;
  // Each link is tested before it is followed; one gap gives the dash, while a description without
  // a name is left to the formatter.
  if (!os || !os->SoftwareLicense || !os->SoftwareLicense->SoftwareDescription) return "-";
  return cells::FormatStringPointer(os->SoftwareLicense->SoftwareDescription->Name);
}

// AddColumnRows is handed this function together with the shown keys, so the keys are those that
// ValidateColumns let through. The comparisons run in order, and the last line, meant for tags,
// takes any other key too.
std::string Cell(const Hardware_Server& server, std::string_view key) {
  if (key == "id") return cells::FormatIntPointer(server.Id);
  if (key == "hostname") return cells::FormatStringPointer(server.Hostname);
  if (key == "domain") return cells::FormatStringPointer(server.Domain);
  if (key == "public_ip") return cells::FormatStringPointer(server.PrimaryIpAddress);
  if (key == "private_ip") return cells::FormatStringPointer(server.PrimaryBackendIpAddress);
  if (key == "datacenter") {
    // The location record itself can be missing, apart from its name, and then the cell is empty;
    // a missing status record below gives a dash.
    return server.Datacenter ? cells::FormatStringPointer(server.Datacenter->Name) : "";
  }
  if (key == "status") {
    return server.HardwareStatus ? cells::FormatStringPointer(server.HardwareStatus->Status) : "-";
  }
  if (key == "guid") return cells::FormatStringPointer(server.GlobalIdentifier);
  if (key == "cpu") return cells::FormatUIntPointer(server.ProcessorPhysicalCoreAmount);
  // The number alone, without the G that the detail command adds.
  if (key == "memory") return cells::FormatUIntPointer(server.MemoryCapacity);
  if (key == "os") return OperatingSystem(server);
  if (key == "ipmi_ip") return cells::FormatStringPointer(server.NetworkManagementIpAddress);
  if (key == "created") return cells::FormatSKTimePointer(server.ProvisionDate);
  if (key == "created_by") return CreatedBy(server);
  return cells::TagRefsToString(server.TagReferences);
}

}  // namespace

Status List::Run(cmdline::Context& context) {
  std::string sort_by = context.String("sortby");
  // Column and sort names are checked before the request, so a name refused here costs no API call
  // and ends with code 1.
  auto shown = cells::ValidateColumns(sort_by, context.StringList("columns"), DefaultColumns(),
                                      OptionalColumns(), SortColumns());
  if (!shown) return Fail(cmdline::NewExitError(shown.error().message(), 1));
  // The arguments are matched by position and many share a type: cpu comes before memory, hostname
  // before domain, public-ip before private-ip. A swapped pair would still compile and filter by
  // the wrong value.
  auto servers = HardwareManager.ListHardware(
      context.StringList("tag"), context.Int("cpu"), context.Int("memory"),
      context.String("hostname"), context.String("domain"), context.String("datacenter"),
      context.Int("network"), context.String("public-ip"), context.String("private-ip"),
      context.String("owner"), context.Int("order"), "");
  if (!servers) {
    return Fail(
        FailureError("Failed to get hardware servers on your account.\n", {}, servers.error()));
  }
  // The empty key in kSortKeys stands for a command without --sortby, so nullptr is left for names
  // that have no order at all.
  auto sort = FindSortOrder(kSortKeys, sort_by);
  if (sort == nullptr) {
    return Fail(UsageError("Incorrect Usage: --sortby '{{.Column}}' is not supported.",
                           {{"Column", sort_by}}));
  }
  // The records are sorted in place, not the printed cells, so the sort column need not be among
  // those shown.
  sort(*servers);
  // Header and rows are both made from the same list, shown, which keeps each value under its
  // title.
  auto table = UI.Table(cells::GetColumnHeader(*shown, DefaultColumns()));
  cells::AddColumnRows(*table, *servers, *shown, Cell);
  table->Print();
  return {};
}

}  // namespace zt::infra_plugin::commands::hardware
