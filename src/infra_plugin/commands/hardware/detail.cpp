// "sk hardware detail": one server, with its VLANs, price rate and passwords if asked.
#include <sstream>

#include "cmdline/app.h"
#include "infra_api/datatypes/records/Billing_Item_Hardware.h"
#include "infra_api/datatypes/records/Billing_Order.h"
#include "infra_api/datatypes/records/Billing_Order_Item.h"
#include "infra_api/datatypes/records/Hardware_Component_RemoteManagement_User.h"
#include "infra_api/datatypes/records/Hardware_Status.h"
#include "infra_api/datatypes/records/Location.h"
#include "infra_api/datatypes/records/Network_Vlan.h"
#include "infra_api/datatypes/records/Software_Component_OperatingSystem.h"
#include "infra_api/datatypes/records/Software_Component_Password.h"
#include "infra_api/datatypes/records/Software_Description.h"
#include "infra_api/datatypes/records/Software_License.h"
#include "infra_api/datatypes/records/Tag_Reference.h"
#include "infra_api/datatypes/records/User_Customer.h"
#include "infra_plugin/cells/formatters.h"
#include "infra_plugin/commands/hardware/hardware_command.h"
#include "infra_plugin/i18n/i18n.h"
#include "sdk/terminal/table.h"
#include "sdk/terminal/ui.h"
#include "toolkit/format.h"

namespace zt::infra_plugin::commands::hardware {
namespace {

class Detail final : public HardwareCommand {
 public:
  using HardwareCommand::HardwareCommand;
  Status Run(cmdline::Context& context);
};

using enum cmdline::FlagKind;

// Run asks for these flags by their long names, so a renamed entry here needs the same change in
// its context.Bool call. Both only add rows; neither changes the rest of the table.
constexpr kit::FlagDefinition kDetailFlags[] = {
    {kBool, "p,passwords", "Show passwords (check over your shoulder!)"},
    {kBool, "c,price", "Show associated prices"},
};

}  // namespace

extern constexpr kit::CommandDefinition kDetail = {
    .Name = "detail",
    .Description = "Get details for a hardware server",
    .Usage = "${COMMAND_NAME} sk hardware detail IDENTIFIER [OPTIONS]",
    .Flags = kDetailFlags,
    .Run = &kit::Run<Detail>,
};

using i18n::T;

namespace {

// A table printed into text, to be one cell of the outer table.
template <class Row>
std::string NestedTable(std::vector<std::string> headers, const Row& rows) {
  // The table writes into this stream, so the stream is declared first and outlives it. The text
  // is complete only after Print, which is why str() comes last; the rows callback fills the table
  // in between.
  std::ostringstream text;
  sdk::terminal::PrintableTable table(text, std::move(headers));
  rows(table);
  table.Print();
  return text.str();
}

// A template because the operating system's passwords and the remote management accounts are lists
// of different record types, both with the Username and Password members used here.
template <class Accounts>
std::string PasswordTable(std::string_view user_header, const Accounts& accounts) {
  // user_header is a message id that is translated here, so callers pass it untranslated.
  return NestedTable({T(user_header), T("Password")}, [&](sdk::terminal::Table& table) {
    for (const auto& account : accounts) {
      table.Add({cells::FormatStringPointer(account.Username),
                 cells::FormatStringPointer(account.Password)});
    }
  });
}

}  // namespace

Status Detail::Run(cmdline::Context& context) {
  auto id = HardwareIdArgument(context);
  if (!id) return Fail(id.error());
  auto server = HardwareManager.GetHardware(*id, "");
  if (!server) {
    return Fail(cmdline::NewExitError(
        T("Failed to get hardware server: {{.ID}}.\n", {{"ID", *id}}) + server.error().message(),
        2));
  }
  // hw, os and billing below are references into server, which therefore has to stay unmoved until
  // the last row is added.
  const auto& hw = *server;
  auto table = UI.Table({T("Name"), T("Value")});
  table->Add({T("ID"), cells::FormatIntPointer(hw.Id)});
  table->Add({T("GUID"), cells::FormatStringPointer(hw.GlobalIdentifier)});
  table->Add({T("Hostname"), cells::FormatStringPointer(hw.Hostname)});
  table->Add({T("Domain"), cells::FormatStringPointer(hw.Domain)});
  table->Add({T("FQDN"), cells::FormatStringPointer(hw.FullyQualifiedDomainName)});
  // Rows for nested records are added only when the record is there, while the plain fields around
  // them get a row in any case, with the formatter deciding what a missing value looks like.
  if (hw.HardwareStatus)
    table->Add({T("Status"), cells::FormatStringPointer(hw.HardwareStatus->Status)});
  if (hw.Datacenter) table->Add({T("Datacenter"), cells::FormatStringPointer(hw.Datacenter->Name)});
  table->Add({T("CPU cores"), cells::FormatUIntPointer(hw.ProcessorPhysicalCoreAmount)});
  table->Add({T("Memory"), cells::FormatUIntPointer(hw.MemoryCapacity) + "G"});
  table->Add({T("Public IP"), cells::FormatStringPointer(hw.PrimaryIpAddress)});
  table->Add({T("Private IP"), cells::FormatStringPointer(hw.PrimaryBackendIpAddress)});
  table->Add({T("IPMI IP"), cells::FormatStringPointer(hw.NetworkManagementIpAddress)});
  const auto& os = hw.OperatingSystem;
  // Each link of the chain is tested before the next is followed; one missing link drops both OS
  // rows.
  if (os && os->SoftwareLicense && os->SoftwareLicense->SoftwareDescription) {
    const auto& description = *os->SoftwareLicense->SoftwareDescription;
    table->Add({T("OS"), cells::FormatStringPointer(description.Name)});
    table->Add({T("OS version"), cells::FormatStringPointer(description.Version)});
  }
  table->Add({T("Created"), cells::FormatSKTimePointer(hw.ProvisionDate)});
  const auto& billing = hw.BillingItem;
  // The owner's name is on the order's user record, four optional links away from the server, so a
  // gap in the billing data leaves the Owner row out.
  if (billing && billing->OrderItem && billing->OrderItem->Order &&
      billing->OrderItem->Order->UserRecord) {
    table->Add(
        {T("Owner"), cells::FormatStringPointer(billing->OrderItem->Order->UserRecord->Username)});
  }
  if (hw.Notes && !hw.Notes->empty()) table->Add({T("Note"), *hw.Notes});
  if (!hw.TagReferences.empty()) table->Add({T("Tag"), cells::TagRefsToString(hw.TagReferences)});
  if (!hw.NetworkVlans.empty()) {
    // The inner table is finished text before Add sees it: one cell of the outer table holds all
    // the VLAN rows.
    table->Add(
        {"Vlans", NestedTable({T("Type"), T("Number"), T("ID")}, [&](sdk::terminal::Table& vlans) {
           for (const auto& vlan : hw.NetworkVlans) {
             vlans.Add({cells::FormatStringPointer(vlan.NetworkSpace),
                        cells::FormatIntPointer(vlan.VlanNumber),
                        cells::FormatIntPointer(vlan.Id)});
           }
         })});
  }
  if (context.Bool("price") && billing && billing->NextInvoiceTotalRecurringAmount) {
    // The server's own amount starts the sum and each child item with an amount adds to it: 100
    // with children of 20.5, none and 4 gives 124.50. Without an amount of its own the server gets
    // no Price rate row, even if children have amounts.
    double rate = billing->NextInvoiceTotalRecurringAmount->value;
    for (const auto& child : billing->Children) {
      if (child.NextInvoiceTotalRecurringAmount)
        rate += child.NextInvoiceTotalRecurringAmount->value;
    }
    table->Add({T("Price rate"), toolkit::Sprintf("%.2f", rate)});
  }
  if (context.Bool("passwords")) {
    // A list the API sent empty still gets its row, with a table of headers only.
    if (os && os->Passwords.has_value()) {
      table->Add({"Users", PasswordTable("Username", os->Passwords)});
    }
    // Tested apart from the operating system, so a server without one can still show its remote
    // accounts.
    if (hw.RemoteManagementAccounts.has_value()) {
      table->Add({"Remote users", PasswordTable("IPMI_username", hw.RemoteManagementAccounts)});
    }
  }
  table->Print();
  return {};
}

}  // namespace zt::infra_plugin::commands::hardware
