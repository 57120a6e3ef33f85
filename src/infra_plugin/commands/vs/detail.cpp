// "sk vs detail": one server as a name/value table with nested tables.
#include "cmdline/app.h"
#include "infra_api/datatypes/records/Billing_Item.h"
#include "infra_api/datatypes/records/Billing_Item_Virtual_Guest.h"
#include "infra_api/datatypes/records/Billing_Order.h"
#include "infra_api/datatypes/records/Billing_Order_Item.h"
#include "infra_api/datatypes/records/Location.h"
#include "infra_api/datatypes/records/Network_SecurityGroup.h"
#include "infra_api/datatypes/records/Network_Vlan.h"
#include "infra_api/datatypes/records/Provisioning_Version1_Transaction.h"
#include "infra_api/datatypes/records/Provisioning_Version1_Transaction_Status.h"
#include "infra_api/datatypes/records/Software_Component_OperatingSystem.h"
#include "infra_api/datatypes/records/Software_Component_Password.h"
#include "infra_api/datatypes/records/Software_Description.h"
#include "infra_api/datatypes/records/Software_License.h"
#include "infra_api/datatypes/records/User_Customer.h"
#include "infra_api/datatypes/records/Virtual_Guest_Network_Component.h"
#include "infra_api/datatypes/records/Virtual_Guest_Power_State.h"
#include "infra_api/datatypes/records/Virtual_Guest_Status.h"
#include "infra_api/datatypes/records/Virtual_Network_SecurityGroup_NetworkComponentBinding.h"
#include "infra_plugin/cells/formatters.h"
#include "infra_plugin/commands/kit/tables.h"
#include "infra_plugin/commands/vs/vs_command.h"
#include "infra_plugin/i18n/i18n.h"
#include "sdk/terminal/table.h"
#include "sdk/terminal/ui.h"
#include "toolkit/number.h"

namespace zt::infra_plugin::commands::vs {
namespace {

// Shows one server as a table of name and value rows, some of which hold a smaller table as their
// text. Run fetches the server with one wide mask, makes a second request if the server sits on a
// dedicated host, and only then builds the table, so a failed request prints no partial output.
// The helpers walk chains of optional records and report a missing link as null, as an empty
// optional or as a dash. The two flags add rows for passwords and prices.
class Detail final : public VsCommand {
 public:
  using VsCommand::VsCommand;
  Status Run(cmdline::Context& context);
};

using enum cmdline::FlagKind;

constexpr kit::FlagDefinition kDetailFlags[] = {
    {kBool, "passwords", "Show passwords (check over your shoulder!)"},
    {kBool, "price", "Show associated prices"},
};

}  // namespace

// A constexpr object at namespace scope has internal linkage by default; extern is what lets other
// source files refer to this definition.
extern constexpr kit::CommandDefinition kDetail = {
    .Name = "detail",
    .Description = "Get details for a virtual server instance",
    .Usage =
        "${COMMAND_NAME} sk vs detail IDENTIFIER [OPTIONS] \n\nEXAMPLE:\n"
        "   ${COMMAND_NAME} sk vs detail 12345678\n"
        "   This command lists detailed information about virtual server instance with ID "
        "12345678.",
    .Flags = kDetailFlags,
    .Run = &kit::Run<Detail>,
};

// Every server field that Run and its helpers read must be named in this mask, so a new row
// usually starts with an addition here. The mask does not depend on the flags: passwords and
// billing amounts are requested each time, and the flags decide only whether their rows appear.
// For the dedicated host it asks for the id alone, which is why Run looks up the name separately.
constexpr std::string_view kDetailMask =
    "id,globalIdentifier,fullyQualifiedDomainName,hostname,domain,createDate,modifyDate,"
    "provisionDate,notes,dedicatedAccountHostOnlyFlag,privateNetworkOnlyFlag,"
    "primaryBackendIpAddress,primaryIpAddress,networkComponents[id,status,speed,maxSpeed,name,"
    "macAddress,primaryIpAddress,port,primarySubnet,securityGroupBindings[securityGroup[id, "
    "name]]],lastKnownPowerState.name,powerState,status,maxCpu,maxMemory,datacenter,"
    "activeTransaction[id, transactionStatus[friendlyName,name]],lastOperatingSystemReload.id,"
    "blockDevices,blockDeviceTemplateGroup[id, name, globalIdentifier],postInstallScriptUri,"
    "operatingSystem[passwords[username,password],softwareLicense.softwareDescription["
    "manufacturer,name,version,referenceCode]],softwareComponents[passwords[username,password,"
    "notes],softwareLicense[softwareDescription[manufacturer,name,version,referenceCode]]],"
    "hourlyBillingFlag,userData,billingItem[id,nextInvoiceTotalRecurringAmount,children["
    "categoryCode,nextInvoiceTotalRecurringAmount],orderItem[id,order.userRecord[username],"
    "preset.keyName]],tagReferences[id,tag[name,id]],networkVlans[id,vlanNumber,networkSpace],"
    "dedicatedHost.id";

namespace {

using i18n::T;
using infra_api::datatypes::Virtual_Guest;

// Follows server, operating system, license and description, and gives null as soon as one of them
// is missing. The pointer is borrowed from the guest, so callers must not delete it or keep it
// longer than the guest.
const infra_api::datatypes::Software_Description* OsDescription(const Virtual_Guest& guest) {
  if (!guest.OperatingSystem || !guest.OperatingSystem->SoftwareLicense) return nullptr;
  return guest.OperatingSystem->SoftwareLicense->SoftwareDescription.get();
}

// Only when the whole chain to the user record is there.
std::optional<std::string> Owner(const Virtual_Guest& guest) {
  // Each link is tested before the next is followed; the order of the tests matters, since ||
  // stops at the first missing one.
  const auto& item = guest.BillingItem;
  if (!item || !item->OrderItem || !item->OrderItem->Order || !item->OrderItem->Order->UserRecord) {
    return std::nullopt;
  }
  // Once the user record exists the result holds a value, even if the username in it is unset, so
  // the owner row is then shown.
  return cells::FormatStringPointer(item->OrderItem->Order->UserRecord->Username);
}

// Builds one row per binding, not per component. A public component bound to two groups gives two
// rows that both start with the public label, and a component without bindings gives none, so the
// result can be empty and Run then leaves the whole row out.
std::vector<std::vector<std::string>> SecurityGroupRows(const Virtual_Guest& guest) {
  std::vector<std::vector<std::string>> rows;
  for (const auto& component : guest.NetworkComponents) {
    // A component whose port is not known cannot be called public or private.
    std::string interface = !component.Port        ? "-"
                            : *component.Port != 0 ? T("public")
                                                   : T("private");
    for (const auto& binding : component.SecurityGroupBindings) {
      const auto& group = binding.SecurityGroup;
      // A binding without its group record still gets a row, with dashes for id and name, so the
      // reader can see that the interface has a binding.
      rows.push_back({interface, group ? cells::FormatIntPointer(group->Id) : "-",
                      group ? cells::FormatStringPointer(group->Name) : "-"});
    }
  }
  return rows;
}

}  // namespace

Status Detail::Run(cmdline::Context& context) {
  auto id = ServerIdArgument(context);
  if (!id) return Fail(id.error());
  auto guest = VirtualServerManager.GetInstance(*id, kDetailMask);
  if (!guest) return Fail(GetFailed(*id, guest.error()));
  // Declared out here because the host is fetched now but shown near the end of the table. It
  // stays empty for a server without a dedicated host, and that is what the later check relies on.
  std::optional<infra_api::datatypes::Virtual_DedicatedHost> host;
  // Both the host record and its id must be present, as the id is dereferenced for the second
  // request.
  if (guest->DedicatedHost && guest->DedicatedHost->Id) {
    std::int64_t host_id = *guest->DedicatedHost->Id;
    auto found = VirtualServerManager.GetDedicatedHost(host_id);
    // A failed host lookup ends the command with exit code 2 instead of showing the server without
    // its host. The message names both the server and the host id.
    if (!found) {
      return Fail(cmdline::NewExitError(
          T("Failed to get virtual server {{.VsID}} dedicated host: {{.HostID}}.\n",
            {{"VsID", *id}, {"HostID", host_id}}) +
              found.error().message(),
          2));
    }
    host = std::move(*found);
  }

  auto table = UI.Table({T("Name"), T("Value")});
  // Translates the name and moves the value into the table. Values are passed as finished text, so
  // translating or formatting them is up to the caller.
  auto row = [&](std::string_view name, std::string value) {
    table->Add({T(name), std::move(value)});
  };
  // These plain fields always get a row, with the formatter dealing with unset values. Rows that
  // depend on a nested record are added only if that record is there, since reading through a
  // missing one would dereference null.
  row("ID", cells::FormatIntPointer(guest->Id));
  row("guid", cells::FormatStringPointer(guest->GlobalIdentifier));
  row("hostname", cells::FormatStringPointer(guest->Hostname));
  row("domain", cells::FormatStringPointer(guest->Domain));
  row("fqdn", cells::FormatStringPointer(guest->FullyQualifiedDomainName));
  if (guest->Status) row("status", cells::FormatStringPointer(guest->Status->Name));
  if (guest->PowerState) row("state", cells::FormatStringPointer(guest->PowerState->Name));
  // The transaction can be present without its status, so both are checked before the name is
  // read.
  if (guest->ActiveTransaction && guest->ActiveTransaction->TransactionStatus) {
    row("active transation",
        cells::FormatStringPointer(guest->ActiveTransaction->TransactionStatus->Name));
  }
  if (guest->Datacenter) row("datacenter", cells::FormatStringPointer(guest->Datacenter->Name));
  // One lookup guards both rows: without a description neither the name nor the version is shown.
  if (const auto* os = OsDescription(*guest)) {
    row("os", cells::FormatStringPointer(os->Name));
    row("os version", cells::FormatStringPointer(os->Version));
  }
  row("cpu cores", cells::FormatIntPointer(guest->MaxCpu));
  row("memory", cells::FormatIntPointer(guest->MaxMemory));
  row("public ip", cells::FormatStringPointer(guest->PrimaryIpAddress));
  row("private ip", cells::FormatStringPointer(guest->PrimaryBackendIpAddress));
  row("private network", cells::FormatBoolPointer(guest->PrivateNetworkOnlyFlag));
  row("private cpu", cells::FormatBoolPointer(guest->DedicatedAccountHostOnlyFlag));
  row("created", cells::FormatSKTimePointer(guest->CreateDate));
  row("updated", cells::FormatSKTimePointer(guest->ModifyDate));
  if (auto owner = Owner(*guest)) row("owner", *owner);
  // Unset notes and empty notes are treated alike: neither gives a row.
  if (guest->Notes && !guest->Notes->empty()) row("note", *guest->Notes);
  if (!guest->TagReferences.empty()) row("tag", cells::TagRefsToString(guest->TagReferences));
  if (!guest->NetworkVlans.empty()) {
    std::vector<std::vector<std::string>> vlans;
    for (const auto& vlan : guest->NetworkVlans) {
      // The order of the cells must match the headings below: network space under type, then the
      // VLAN number, then the id.
      vlans.push_back({cells::FormatStringPointer(vlan.NetworkSpace),
                       cells::FormatIntPointer(vlan.VlanNumber), cells::FormatIntPointer(vlan.Id)});
    }
    // Added directly rather than through row, so this name is not translated.
    table->Add({"vlans", kit::TableText({"type", "number", "id"}, vlans)});
  }
  // The groups live only inside this if statement, and the test for empty avoids a nested table
  // with headings alone.
  if (auto groups = SecurityGroupRows(*guest); !groups.empty()) {
    row("security groups", kit::TableText({"interface", "id", "name"}, groups));
  }
  if (host) {
    row("dedicated host",
        kit::TableText({"id", "name"}, {{cells::FormatIntPointer(host->Id),
                                         cells::FormatStringPointer(host->Name)}}));
  }
  // The flag alone is not enough: a server without an operating system or without stored passwords
  // gets no users row.
  if (context.Bool("passwords") && guest->OperatingSystem &&
      !guest->OperatingSystem->Passwords.empty()) {
    // The description can still be null here, because an operating system record may come without
    // a license. The software column is then left blank while the usernames and passwords are
    // shown.
    const auto* os = OsDescription(*guest);
    std::string software = os && os->Name ? *os->Name : "";
    std::vector<std::vector<std::string>> users;
    for (const auto& password : guest->OperatingSystem->Passwords) {
      users.push_back({software, cells::FormatStringPointer(password.Username),
                       cells::FormatStringPointer(password.Password)});
    }
    table->Add({"users", kit::TableText({"software", "username", "password"}, users)});
  }
  const auto& billing = guest->BillingItem;
  // If the billing item has no amount of its own the row is left out, even when its children have
  // amounts.
  if (context.Bool("price") && billing && billing->NextInvoiceTotalRecurringAmount) {
    double total = billing->NextInvoiceTotalRecurringAmount->value;
    for (const auto& child : billing->Children) {
      // Children without an amount are skipped and count as nothing. With 20 on the item and
      // children of 5.5 and unset, the total is 25.5.
      if (child.NextInvoiceTotalRecurringAmount)
        total += child.NextInvoiceTotalRecurringAmount->value;
    }
    row("price rate", toolkit::FormatFloat(total, 'f', 2));
  }
  table->Print();
  return {};
}

}  // namespace zt::infra_plugin::commands::vs
