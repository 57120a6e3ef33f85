// The rows of "sk securitygroup", in table order; each usage text is one line.
#include "infra_plugin/metadata/rows.h"

namespace zt::infra_plugin::metadata {
namespace securitygroup_rows {

using enum FlagKind;

constexpr FlagRow kForceOnly[] = {kForceFlag};

// create and edit share this list, so its help is worded to fit both. -n and -d are a name and a
// description here, but a network component and a direction in other lists of this group.
constexpr FlagRow kGroupFlags[] = {
    {kString, "n,name", "The name of the security group"},
    {kString, "d,description", "The description of the security group"},
};

// An interface can be named in two ways: by its network component ID with -n, or by a server with
// -s together with public or private in -i.
constexpr FlagRow kInterfaceAddFlags[] = {
    {kInt, "n,network-component", "The network component ID to associate with the security group"},
    {kString, "s,server", " The server ID to associate with the security group"},
    {kString, "i,interface", "The interface of the server to associate (public/private)"},
};

constexpr FlagRow kInterfaceListFlags[] = {
    {kString, "sortby", "Column to sort by, options are: id,virtualServerId,hostname"},
};

// The network component is a kString here and a kInt in kInterfaceAddFlags. Code reading the flag
// has to ask for the kind its own command declares, so the two lists cannot simply be merged.
constexpr FlagRow kInterfaceRemoveFlags[] = {
    {kString, "n,network-component", "The network component to remove from the security group"},
    {kString, "s,server", " The server ID to remove from the security group"},
    {kString, "i,interface", "The interface of the server to remove (public/private)"},
};

constexpr FlagRow kListFlags[] = {
    {kString, "sortby", "Column to sort by, options are: id,name,description,created"},
};

// Shared by rule-add and rule-edit, so "required" and the IPv4 default appear in the help of both.
// The port bounds differ only by the case of their letter: "-m 80 -M 443" gives 80 as the lower
// and 443 as the upper bound, and swapped letters would swap the bounds. The other side of the
// traffic is either an address or CIDR with -r or another group's ID with -s.
constexpr FlagRow kRuleFlags[] = {
    {kString, "r,remote-ip", "The remote IP/CIDR to enforce"},
    {kInt, "s,remote-group", "The ID of the remote security group to enforce"},
    {kString, "d,direction", "The direction of traffic to enforce (ingress,egress), required"},
    {kString, "e,ether-type",
     "The ethertype (IPv4 or IPv6) to enforce, default is IPv4 if not specified"},
    {kInt, "M,port-max", "The upper port bound to enforce"},
    {kInt, "m,port-min", "The lower port bound to enforce"},
    {kString, "p,protocol", "The protocol (icmp, tcp, udp) to enforce"},
};

// The literals join into one text, and the blank after the colon sits at the end of the first.
// These columns are in camel case, unlike the underscored names in the hardware list's help.
constexpr FlagRow kRuleListFlags[] = {
    {kString, "sortby",
     "Column to sort by, options are: "
     "id,remoteIp,remoteGroupId,direction,ethertype,portRangeMin,portRangeMax,protocol"},
};

// The rule commands that change an existing rule take the group first and the rule second:
// "rule-remove 11 22" means rule 22 of group 11. rule-add has only the group, as its rule does not
// exist yet. detail has an empty flag list although its usage ends in [OPTIONS], since that word
// is plain text and is not derived from the flags.
constexpr CommandRow kRows[] = {
    {"create", "Create a security group", "${COMMAND_NAME} sk securitygroup create [OPTIONS]",
     kGroupFlags},
    {"delete", "Delete the given security group",
     "${COMMAND_NAME} sk securitygroup delete SECURITYGROUP_ID [OPTIONS]", kForceOnly},
    {"detail", "Get details about a security group",
     "${COMMAND_NAME} sk securitygroup detail SECURITYGROUP_ID [OPTIONS]", {}},
    {"edit", "Edit details of a security group",
     "${COMMAND_NAME} sk securitygroup edit SECURITYGROUP_ID [OPTIONS]", kGroupFlags},
    {"interface-add", "Attach an interface to a security group",
     "${COMMAND_NAME} sk securitygroup interface-add SECURITYGROUP_ID [OPTIONS]",
     kInterfaceAddFlags},
    {"interface-list", "List interfaces associated with security group",
     "${COMMAND_NAME} sk securitygroup interface-list SECURITYGROUP_ID [OPTIONS]",
     kInterfaceListFlags},
    {"interface-remove", "Detach an interface from a security group",
     "${COMMAND_NAME} sk securitygroup interface-remove SECURITYGROUP_ID [OPTIONS]",
     kInterfaceRemoveFlags},
    // Its usage is its description again.
    {"list", "List security groups", "List security groups", kListFlags},
    {"rule-add", "Add a security group rule to a security group",
     "${COMMAND_NAME} sk securitygroup rule-add SECURITYGROUP_ID [OPTIONS]", kRuleFlags},
    {"rule-edit", "Edit a security group rule in a security group",
     "${COMMAND_NAME} sk securitygroup rule-edit SECURITYGROUP_ID RULE_ID [OPTIONS]", kRuleFlags},
    {"rule-list", "List security group rules",
     "${COMMAND_NAME} sk securitygroup rule-list SECURITYGROUP_ID [OPTIONS]", kRuleListFlags},
    {"rule-remove", "Remove a rule from a security group",
     "${COMMAND_NAME} sk securitygroup rule-remove SECURITYGROUP_ID RULE_ID [OPTIONS]", kForceOnly},
};

}  // namespace securitygroup_rows

// Hands out the rows as plain definitions. A caller needs BuildRow to get a record with translated
// texts.
std::span<const CommandRow> SecurityGroupCommands() { return securitygroup_rows::kRows; }

}  // namespace zt::infra_plugin::metadata
