// "sk ipsec detail": one tunnel context, with the sections "-i" asks for.
#include <array>
#include <set>
#include <sstream>

#include "infra_api/datatypes/records/Network_Customer_Subnet_IpAddress.h"
#include "infra_api/datatypes/records/Network_Subnet.h"
#include "infra_api/datatypes/records/Network_Subnet_IpAddress.h"
#include "infra_plugin/cells/formatters.h"
#include "infra_plugin/commands/ipsec/ipsec_command.h"
#include "infra_plugin/commands/kit/arguments.h"
#include "infra_plugin/commands/kit/errors.h"
#include "infra_plugin/managers/ipsec_manager.h"
#include "sdk/terminal/table.h"
#include "sdk/terminal/ui.h"

namespace zt::infra_plugin::commands::ipsec {
namespace {

class Detail final : public IpsecCommand {
 public:
  using IpsecCommand::IpsecCommand;
  Status Run(cmdline::Context& context);
};

using enum cmdline::FlagKind;

// The option can be repeated, and each use adds one code to the list that Run reads.
constexpr kit::FlagDefinition kDetailFlags[] = {
    {kStringList, "i,include", "Include additional resources, options are: at,is,rs,sr,ss"},
};

}  // namespace

extern constexpr kit::CommandDefinition kDetail = {
    .Name = "detail",
    .Description = "List IPSec VPN tunnel context details",
    .Usage =
        "${COMMAND_NAME} sk ipsec detail CONTEXT_ID [OPTIONS]\n\n"
        "  List IPSEC VPN tunnel context details.\n\n"
        "  Additional resources can be joined using multiple instances of the include\n"
        "  option, for which the following choices are available.\n\n"
        "  at: address translations\n"
        "  is: internal subnets\n"
        "  rs: remote subnets\n"
        "  sr: statically routed subnets\n"
        "  ss: service subnets",
    .Flags = kDetailFlags,
    .Run = &kit::Run<Detail>,
};

namespace {

using cells::FormatIntPointer;
using cells::FormatStringPointer;
using i18n::T;
using Rows = std::vector<std::vector<std::string>>;
namespace datatypes = infra_api::datatypes;

// The fields requested on every run. Each fixed row in Run needs its field here, so a new row
// means a new entry. The text has no trailing comma because each section's mask brings its own
// leading one.
constexpr std::string_view kBaseMask =
    "id,accountId,advancedConfigurationFlag,createDate,customerPeerIpAddress,modifyDate,name,"
    "friendlyName,internalPeerIpAddress,phaseOneAuthentication,phaseOneDiffieHellmanGroup,"
    "phaseOneEncryption,phaseOneKeylife,phaseTwoAuthentication,phaseTwoDiffieHellmanGroup,"
    "phaseTwoEncryption,phaseTwoKeylife,phaseTwoPerfectForwardSecrecy,presharedKey";

// One section that "-i" may add, in the fixed order of the table.
struct Section {
  // Compared exactly with the values given to "-i", so case matters.
  std::string_view code;
  // Appended directly to the base mask, so it must begin with a comma.
  std::string_view mask;
  // Kept untranslated here; Run passes it through T when the row is added.
  std::string_view label;
  // Set for "at" alone, whose rows are address pairs rather than subnets. SectionCell tests it
  // before looking at the subnets pointer.
  bool address_translations;
  // The subnets a section lists, when it is a list of subnets.
  const datatypes::List<datatypes::Network_Subnet>& (*subnets)(
      const datatypes::Network_Tunnel_Module_Context&);
};

// The order of the entries fixes both the order of the mask parts and that of the rows, whatever
// order the user gives. "rs" has a null pointer and a false flag, and that combination is what
// sends it to the CustomerSubnets branch in SectionCell. The array size is written out, so adding
// a section means raising it.
const std::array<Section, 5> kSections{{
    {"at",
     ",addressTranslations[internalIpAddressRecord[ipAddress],customerIpAddressRecord[ipAddress]]",
     "Address Translations", true, nullptr},
    {"is", ",internalSubnets", "Internal Subnets", false,
     &datatypes::MemberValue<&datatypes::Network_Tunnel_Module_Context::InternalSubnets>},
    {"rs", ",customerSubnets", "Remote Subnets", false, nullptr},
    {"sr", ",staticRouteSubnets", "Static Subnets", false,
     &datatypes::MemberValue<&datatypes::Network_Tunnel_Module_Context::StaticRouteSubnets>},
    {"ss", ",serviceSubnets", "Service Subnets", false,
     &datatypes::MemberValue<&datatypes::Network_Tunnel_Module_Context::ServiceSubnets>},
}};

// The rows as a table printed into text, or "None" when there are none.
std::string Nested(const std::vector<std::string>& headers, const Rows& rows) {
  // A section that was asked for but holds nothing still gets its row, with this word in place of
  // a table.
  if (rows.empty()) return T("None");
  // The stream is declared before the table that prints into it, so it is destroyed after it.
  std::ostringstream text;
  auto table = sdk::terminal::NewTable(text, headers);
  for (const auto& row : rows) table->Add(row);
  table->Print();
  return text.str();
}

// Builds the value cell of one section by picking one of three sources: address translations,
// customer subnets, or the list the section's pointer selects. In each case the rows are rendered
// by Nested into text, so a whole table sits inside one cell of the outer table.
std::string SectionCell(const Section& section,
                        const datatypes::Network_Tunnel_Module_Context& tunnel) {
  Rows rows;
  // This test has to come first: the "at" section also has a null subnets pointer and would
  // otherwise be listed as remote subnets.
  if (section.address_translations) {
    for (const auto& translation : tunnel.AddressTranslations) {
      // These stay empty when the address record is absent, and the row is still added, since the
      // address ids come from the translation itself.
      std::optional<std::string> internal, customer;
      if (translation.InternalIpAddressRecord)
        internal = translation.InternalIpAddressRecord->IpAddress;
      if (translation.CustomerIpAddressRecord)
        customer = translation.CustomerIpAddressRecord->IpAddress;
      rows.push_back({FormatIntPointer(translation.Id), FormatStringPointer(internal),
                      FormatIntPointer(translation.InternalIpAddressId),
                      FormatStringPointer(customer),
                      FormatIntPointer(translation.CustomerIpAddressId),
                      FormatStringPointer(translation.Notes)});
    }
    return Nested({T("ID"), T("Static IP address"), T("Static IP address ID"),
                   T("Remote IP address"), T("Remote IP address ID"), T("Note")},
                  rows);
  }
  if (section.subnets == nullptr) {
    // Remote subnets have no note.
    for (const auto& subnet : tunnel.CustomerSubnets) {
      // The empty fourth cell keeps the row as wide as the header, which all subnet sections
      // share.
      rows.push_back({FormatIntPointer(subnet.Id), FormatStringPointer(subnet.NetworkIdentifier),
                      FormatIntPointer(subnet.Cidr), ""});
    }
  } else {
    // The pointer yields a reference to the list inside the tunnel, so nothing is copied and the
    // tunnel must stay alive during the loop.
    for (const auto& subnet : section.subnets(tunnel)) {
      rows.push_back({FormatIntPointer(subnet.Id), FormatStringPointer(subnet.NetworkIdentifier),
                      FormatIntPointer(subnet.Cidr), FormatStringPointer(subnet.Note)});
    }
  }
  return Nested({T("ID"), T("Network identifier"), T("CIDR"), T("Note")}, rows);
}

}  // namespace

Status Detail::Run(cmdline::Context& context) {
  if (auto count = kit::RequireArguments(context, 1); !count) return count;
  auto id = ContextIdArgument(context);
  if (!id) return Fail(id.error());
  // This vector owns the text that the set below only views, so it must stay alive and unchanged
  // until the last lookup.
  std::vector<std::string> included = context.StringList("include");
  // The set drops repeats, so "-i at -i at" adds the section once. Codes are only ever looked up
  // from the section list, so an unknown one is ignored without a message.
  std::set<std::string_view> wanted(included.begin(), included.end());
  std::string mask(kBaseMask);
  for (const Section& section : kSections) {
    // For example, "-i ss -i is" adds ",internalSubnets" and then ",serviceSubnets", following the
    // section list rather than the command line.
    if (wanted.contains(section.code)) mask += section.mask;
  }
  // The mask must be complete by now, because this one request fetches both the fixed fields and
  // the chosen sections.
  auto tunnel = IPSECManager.GetTunnelContext(*id, mask);
  if (!tunnel) {
    return Fail(
        kit::FailureError("Failed to get IPSec with ID {{.ID}}.\n", {{"ID", *id}}, tunnel.error()));
  }
  // A reference into the result, which therefore has to live until the table is printed.
  const auto& t = *tunnel;
  auto table = UI.Table({T("Name"), T("Value")});
  table->Add({T("ID"), FormatIntPointer(t.Id)});
  table->Add({T("Name"), FormatStringPointer(t.Name)});
  table->Add({T("Friendly name"), FormatStringPointer(t.FriendlyName)});
  table->Add({T("Internal peer IP address"), FormatStringPointer(t.InternalPeerIpAddress)});
  table->Add({T("Remote peer IP address"), FormatStringPointer(t.CustomerPeerIpAddress)});
  table->Add({T("Advanced configuration flag"), FormatIntPointer(t.AdvancedConfigurationFlag)});
  table->Add({T("Preshared key"), FormatStringPointer(t.PresharedKey)});
  table->Add({T("Phase 1 authentication"), FormatStringPointer(t.PhaseOneAuthentication)});
  table->Add({T("Phase 1 diffie hellman group"), FormatIntPointer(t.PhaseOneDiffieHellmanGroup)});
  table->Add({T("Phase 1 encryption"), FormatStringPointer(t.PhaseOneEncryption)});
  table->Add({T("Phase 1 key life"), FormatIntPointer(t.PhaseOneKeylife)});
  table->Add({T("Phase 2 authentication"), FormatStringPointer(t.PhaseTwoAuthentication)});
  table->Add({T("Phase 2 diffie hellman group"), FormatIntPointer(t.PhaseTwoDiffieHellmanGroup)});
  table->Add({T("Phase 2 encryption"), FormatStringPointer(t.PhaseTwoEncryption)});
  table->Add({T("Phase 2 key life"), FormatIntPointer(t.PhaseTwoKeylife)});
  table->Add(
      {T("Phase 2 perfect forward secrecy"), FormatIntPointer(t.PhaseTwoPerfectForwardSecrecy)});
  table->Add({T("Created"), cells::FormatSKTimePointer(t.CreateDate)});
  table->Add({T("Modified"), cells::FormatSKTimePointer(t.ModifyDate)});
  for (const Section& section : kSections) {
    // The same test as the one that built the mask, so a section is shown only if its data was
    // requested. The two loops must stay in step: a row without its mask part would be built from
    // data nobody asked for.
    if (wanted.contains(section.code)) table->Add({T(section.label), SectionCell(section, t)});
  }
  table->Print();
  return {};
}

}  // namespace zt::infra_plugin::commands::ipsec
