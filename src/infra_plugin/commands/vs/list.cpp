// "sk vs list": the account's virtual servers, filtered by the API and sorted here.
#include "cmdline/app.h"
#include "infra_api/datatypes/records/Billing_Item_Virtual_Guest.h"
#include "infra_api/datatypes/records/Billing_Order.h"
#include "infra_api/datatypes/records/Billing_Order_Item.h"
#include "infra_api/datatypes/records/Location.h"
#include "infra_api/datatypes/records/Provisioning_Version1_Transaction.h"
#include "infra_api/datatypes/records/Provisioning_Version1_Transaction_Status.h"
#include "infra_api/datatypes/records/Tag_Reference.h"
#include "infra_api/datatypes/records/User_Customer.h"
#include "infra_api/datatypes/records/Virtual_Guest_Power_State.h"
#include "infra_plugin/cells/formatters.h"
#include "infra_plugin/cells/kit.h"
#include "infra_plugin/cells/vssort.h"
#include "infra_plugin/commands/vs/vs_command.h"
#include "infra_plugin/i18n/i18n.h"
#include "sdk/terminal/table.h"
#include "sdk/terminal/ui.h"

namespace zt::infra_plugin::commands::vs {
namespace {

// Prints the account's virtual servers as a table whose columns and order the user may choose. Run
// checks the column keys and the billing flags first, so a bad request ends before the API is
// called. The manager then returns the guests that pass the filters, SortBy reorders them in
// place, and Cell turns each guest and column key into text. The column keys tie the parts
// together: the three key lists say what is accepted, while SortBy and Cell compare against the
// same spellings, so a new key has to be added in both places.
class List final : public VsCommand {
 public:
  using VsCommand::VsCommand;
  Status Run(cmdline::Context& context);
};

using enum cmdline::FlagKind;

// A name may hold a short and a long form, as in "c,cpu"; Run reads the values by the long one, so
// renaming it here means renaming it there. The column keys in the help texts are plain text and
// do not follow the key lists below.
constexpr kit::FlagDefinition kListFlags[] = {
    {kInt, "c,cpu", "Filter by number of CPU cores"},
    {kString, "D,domain", "Filter by domain portion of the FQDN"},
    {kString, "d,datacenter", "Filter by datacenter shortname"},
    {kString, "H,hostname", "Filter by host portion of the FQDN"},
    {kInt, "m,memory", "Filter by memory in megabytes"},
    {kInt, "n,network", "Filter by network port speed in Mbps"},
    {kString, "P,public-ip", "Filter by public IP address"},
    {kString, "p,private-ip", "Filter by private IP address"},
    {kBool, "hourly", "Show only hourly instances"},
    {kBool, "monthly", "Show only monthly instances"},
    {kStringList, "g,tag", "Filter by tags (multiple occurrence permitted)"},
    {kInt, "o,order", "Filter by ID of the order which purchased this instance"},
    {kString, "owner", "Filtered by Id of user who owns the instances"},
    {kString, "sortby",
     "Column to sort by, default is:hostname, options "
     "are:id,hostname,domain,datacenter,cpu,memory,public_ip,private_ip"},
    {kStringList, "columns",
     "Columns to display, default is:id,hostname,public_ip,private_ip,datacenter,action, "
     "options are: guid,power_state,created_by,tags"},
};

}  // namespace

// A constexpr object at namespace scope has internal linkage by default; extern is what lets other
// source files refer to this definition.
extern constexpr kit::CommandDefinition kList = {
    .Name = "list",
    .Description = "List virtual server instances on your account",
    .Usage =
        "${COMMAND_NAME} sk vs list [OPTIONS]\n\nEXAMPLE:\n"
        "   ${COMMAND_NAME} sk vs list --domain example.com --hourly --sortby memory\n"
        "   This command lists all hourly-billing virtual server instances on current account "
        "filtering domain equals to example.com and sort them by memory.",
    .Flags = kListFlags,
    .Run = &kit::Run<List>,
};

namespace {

using i18n::T;
using infra_api::datatypes::Virtual_Guest;

// Made on first use: a static vector would be built at every start of zt.
const std::vector<std::string>& DefaultColumns() {
  static const std::vector<std::string> columns = {"id",         "hostname",   "domain",
                                                   "cpu",        "memory",     "public_ip",
                                                   "private_ip", "datacenter", "action"};
  return columns;
}
// Keys accepted by --columns beyond the default ones. Each needs its own branch in Cell, except
// "tags", which is Cell's last return.
const std::vector<std::string>& OptionalColumns() {
  static const std::vector<std::string> columns = {"guid", "power_state", "created_by", "tags"};
  return columns;
}
// Keys handed to the check of --sortby. All but "hostname" have a branch in SortBy; a key added
// here without one would be accepted and then sorted by hostname.
const std::vector<std::string>& SortColumns() {
  static const std::vector<std::string> columns = {
      "id", "hostname", "domain", "cpu", "memory", "public_ip", "private_ip", "datacenter"};
  return columns;
}

// Reorders the caller's vector and returns nothing. A column without a branch, the empty string
// included, falls through to the hostname order, which is how the default of --sortby comes about.
void SortBy(std::string_view column, std::vector<Virtual_Guest>& guests) {
  if (column == "id") return cells::Sort(cells::VirtualGuestById(guests));
  if (column == "domain") return cells::Sort(cells::VirtualGuestByDomain(guests));
  if (column == "cpu") return cells::Sort(cells::VirtualGuestByCPU(guests));
  if (column == "memory") return cells::Sort(cells::VirtualGuestByMemory(guests));
  if (column == "public_ip") return cells::Sort(cells::VirtualGuestByPrimaryIp(guests));
  if (column == "private_ip") return cells::Sort(cells::VirtualGuestByBackendIp(guests));
  if (column == "datacenter") return cells::Sort(cells::VirtualGuestByDatacenter(guests));
  cells::Sort(cells::VirtualGuestByHostname(guests));
}

// The user name sits four links away from the guest: billing item, order item, order, user record.
// The links are tested from the outside in, and || stops at the first null one, so no later link
// is read through a null; a gap anywhere gives an empty cell.
std::string CreatedBy(const Virtual_Guest& guest) {
  if (!guest.BillingItem || !guest.BillingItem->OrderItem || !guest.BillingItem->OrderItem->Order ||
      !guest.BillingItem->OrderItem->Order->UserRecord) {
    return "";
  }
  return cells::FormatStringPointer(guest.BillingItem->OrderItem->Order->UserRecord->Username);
}

// The cell of one column key.
std::string Cell(const Virtual_Guest& guest, std::string_view key) {
  if (key == "id") return cells::FormatIntPointer(guest.Id);
  if (key == "hostname") return cells::FormatStringPointer(guest.Hostname);
  if (key == "domain") return cells::FormatStringPointer(guest.Domain);
  if (key == "cpu") return cells::FormatIntPointer(guest.MaxCpu);
  if (key == "memory") return cells::FormatIntPointer(guest.MaxMemory);
  if (key == "public_ip") return cells::FormatStringPointer(guest.PrimaryIpAddress);
  if (key == "private_ip") return cells::FormatStringPointer(guest.PrimaryBackendIpAddress);
  // The data center is a linked record of its own, so the link is tested before its name is read;
  // without one the cell is empty.
  if (key == "datacenter") {
    return guest.Datacenter ? cells::FormatStringPointer(guest.Datacenter->Name) : "";
  }
  // Shows the status name of the transaction now running on the guest. A guest with no active
  // transaction, or one without a status, gets an empty cell.
  if (key == "action") {
    return guest.ActiveTransaction && guest.ActiveTransaction->TransactionStatus
               ? cells::FormatStringPointer(guest.ActiveTransaction->TransactionStatus->Name)
               : "";
  }
  if (key == "guid") return cells::FormatStringPointer(guest.GlobalIdentifier);
  if (key == "power_state") {
    return guest.PowerState ? cells::FormatStringPointer(guest.PowerState->Name) : "";
  }
  if (key == "created_by") return CreatedBy(guest);
  // Reached for "tags", but also for a key that no branch above knows. Cell reports no error, so
  // it relies on Run having checked the keys; a new column needs its branch above this line.
  return cells::TagRefsToString(guest.TagReferences);
}

}  // namespace

Status List::Run(cmdline::Context& context) {
  std::string sort_by = context.String("sortby");
  // Checks the sort key and the requested columns together and yields the keys to show. A refusal
  // is a usage error with exit code 1, while a failed API call below ends with 2.
  auto shown = cells::ValidateColumns(sort_by, context.StringList("columns"), DefaultColumns(),
                                      OptionalColumns(), SortColumns());
  if (!shown) return Fail(cmdline::NewExitError(shown.error().message(), 1));
  bool hourly = context.Bool("hourly");
  bool monthly = context.Bool("monthly");
  // Each flag alone narrows the list to one kind of billing, so the pair is refused rather than
  // sent on.
  if (hourly && monthly) {
    return Fail(cmdline::NewExitError(
        T("Incorrect Usage: [--hourly] is not allowed with [--monthly]."), 1));
  }
  // The arguments go by position: two bools, six strings, four integers, then the tags. Neighbours
  // of one type, such as domain and hostname or cpu and memory, could be swapped without the
  // compiler noticing.
  auto guests = VirtualServerManager.ListInstances(
      hourly, monthly, context.String("domain"), context.String("hostname"),
      context.String("datacenter"), context.String("public-ip"), context.String("private-ip"),
      context.String("owner"), context.Int("cpu"), context.Int("memory"), context.Int("network"),
      context.Int("order"), context.StringList("tag"));
  if (!guests) {
    return Fail(cmdline::NewExitError(
        T("Failed to list virtual server instances on your account.\n") + guests.error().message(),
        2));
  }
  // Has to come before the rows are added, since they are made from the vector in its order at
  // that time.
  SortBy(sort_by, *guests);
  // The header and the rows are both built from the same checked key list, which keeps each cell
  // under its own title. Cell is passed as a function to be called with a guest and a key.
  auto table = UI.Table(cells::GetColumnHeader(*shown, DefaultColumns()));
  cells::AddColumnRows(*table, *guests, *shown, Cell);
  table->Print();
  return {};
}

}  // namespace zt::infra_plugin::commands::vs
