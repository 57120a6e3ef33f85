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
#include "infra_plugin/commands/hardware/hardware_command.h"
#include "infra_plugin/i18n/i18n.h"
#include "infra_plugin/kit/formatters.h"
#include "infra_plugin/kit/hardwaresort.h"
#include "infra_plugin/kit/kit.h"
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
namespace u = infra_plugin::kit;

// Made on first use: a static vector would be built at every start of zt.
const std::vector<std::string>& DefaultColumns() {
  static const std::vector<std::string> columns = {
      "id", "hostname", "domain", "public_ip", "private_ip", "datacenter", "status"};
  return columns;
}
const std::vector<std::string>& OptionalColumns() {
  static const std::vector<std::string> columns = {"guid",    "cpu",     "memory",     "os",
                                                   "ipmi_ip", "created", "created_by", "tags"};
  return columns;
}
const std::vector<std::string>& SortColumns() {
  static const std::vector<std::string> columns = {
      "id",  "hostname", "domain", "public_ip", "private_ip", "datacenter", "status", "guid",
      "cpu", "memory",   "os",     "ipmi_ip",   "created",    "created_by", "tags"};
  return columns;
}

template <class Order>
void SortWith(std::vector<Hardware_Server>& servers) {
  u::Sort(Order(servers));
}

// Every sortable column but tags; no --sortby is by host name.
constexpr SortKey<Hardware_Server> kSortKeys[] = {
    {"", SortWith<u::HardwareByHostname>},
    {"id", SortWith<u::HardwareById>},
    {"hostname", SortWith<u::HardwareByHostname>},
    {"domain", SortWith<u::HardwareByDomain>},
    {"public_ip", SortWith<u::HardwareByPublicIP>},
    {"private_ip", SortWith<u::HardwareByPrivateIP>},
    {"datacenter", SortWith<u::HardwareByLocation>},
    {"status", SortWith<u::HardwareByStatus>},
    {"guid", SortWith<u::HardwareByGuid>},
    {"cpu", SortWith<u::HardwareByCPU>},
    {"memory", SortWith<u::HardwareByMemory>},
    {"os", SortWith<u::HardwareByOS>},
    {"ipmi_ip", SortWith<u::HardwareByRemoteIP>},
    {"created", SortWith<u::HardwareByCreated>},
    {"created_by", SortWith<u::HardwareByCreatedBy>},
};

std::string CreatedBy(const Hardware_Server& server) {
  const auto& billing = server.BillingItem;
  if (!billing || !billing->OrderItem || !billing->OrderItem->Order ||
      !billing->OrderItem->Order->UserRecord) {
    return "";
  }
  return u::FormatStringPointer(billing->OrderItem->Order->UserRecord->Username);
}

std::string OperatingSystem(const Hardware_Server& server) {
  const auto& os = server.OperatingSystem;
  if (!os || !os->SoftwareLicense || !os->SoftwareLicense->SoftwareDescription) return "-";
  return u::FormatStringPointer(os->SoftwareLicense->SoftwareDescription->Name);
}

std::string Cell(const Hardware_Server& server, std::string_view key) {
  if (key == "id") return u::FormatIntPointer(server.Id);
  if (key == "hostname") return u::FormatStringPointer(server.Hostname);
  if (key == "domain") return u::FormatStringPointer(server.Domain);
  if (key == "public_ip") return u::FormatStringPointer(server.PrimaryIpAddress);
  if (key == "private_ip") return u::FormatStringPointer(server.PrimaryBackendIpAddress);
  if (key == "datacenter") {
    return server.Datacenter ? u::FormatStringPointer(server.Datacenter->Name) : "";
  }
  if (key == "status") {
    return server.HardwareStatus ? u::FormatStringPointer(server.HardwareStatus->Status) : "-";
  }
  if (key == "guid") return u::FormatStringPointer(server.GlobalIdentifier);
  if (key == "cpu") return u::FormatUIntPointer(server.ProcessorPhysicalCoreAmount);
  if (key == "memory") return u::FormatUIntPointer(server.MemoryCapacity);
  if (key == "os") return OperatingSystem(server);
  if (key == "ipmi_ip") return u::FormatStringPointer(server.NetworkManagementIpAddress);
  if (key == "created") return u::FormatSKTimePointer(server.ProvisionDate);
  if (key == "created_by") return CreatedBy(server);
  return u::TagRefsToString(server.TagReferences);
}

}  // namespace

Status List::Run(cmdline::Context& context) {
  std::string sort_by = context.String("sortby");
  auto shown = u::ValidateColumns(sort_by, context.StringList("columns"), DefaultColumns(),
                                  OptionalColumns(), SortColumns());
  if (!shown) return Fail(cmdline::NewExitError(shown.error().message(), 1));
  auto servers = HardwareManager.ListHardware(
      context.StringList("tag"), context.Int("cpu"), context.Int("memory"),
      context.String("hostname"), context.String("domain"), context.String("datacenter"),
      context.Int("network"), context.String("public-ip"), context.String("private-ip"),
      context.String("owner"), context.Int("order"), "");
  if (!servers) {
    return Fail(
        FailureError("Failed to get hardware servers on your account.\n", {}, servers.error()));
  }
  auto sort = FindSortOrder(kSortKeys, sort_by);
  if (sort == nullptr) {
    return Fail(UsageError("Incorrect Usage: --sortby '{{.Column}}' is not supported.",
                           {{"Column", sort_by}}));
  }
  sort(*servers);
  auto table = UI.Table(u::GetColumnHeader(*shown, DefaultColumns()));
  u::AddColumnRows(*table, *servers, *shown, Cell);
  table->Print();
  return {};
}

}  // namespace zt::infra_plugin::commands::hardware
