// The rows of "sk ipsec", in table order. A usage text's paragraphs each follow an empty
// line and are indented by two blanks; some synopses end in a blank.
#include "infra_plugin/metadata/rows.h"

namespace zt::infra_plugin::metadata {
namespace ipsec_rows {

using enum FlagKind;

// A macro and not a constant, because only literals standing side by side are joined at compile
// time. It opens with two line breaks, which end the paragraph before it and leave an empty line.
// Keep the blank between a closing quote and the macro's name: without it the name would be read
// as a literal suffix and not expanded. The #undef after the table keeps the name inside this
// section.
#define ZT_CONFIGURATION_REMINDER                                                \
  "\n\n  A separate configuration request should be made to realize changes on" \
  "\n  network devices."

constexpr FlagRow kCancelFlags[] = {
    {kBool, "immediate", "Cancel the IPSec immediately instead of on the billing anniversary"},
    {kString, "reason", "An optional reason for cancellation"},
    kForceFlag,
};
// The option can be repeated, each use adding one code: "-i at -i rs" asks for address
// translations and remote subnets. The codes are explained in the detail row's usage, so a new one
// has to be entered in both places.
constexpr FlagRow kDetailFlags[] = {
    {kStringList, "i,include", "Include additional resources, options are: at,is,rs,sr,ss"},
};
constexpr FlagRow kListFlags[] = {
    {kInt, "order", "Filter by ID of the order that purchased the IPSEC"},
};
constexpr FlagRow kOrderFlags[] = {
    {kString, "d,datacenter", "Short name of the datacenter for the IPSEC, eg. dal09 [required]"},
};
// -n is a string because it holds a network in CIDR notation, while -s is the number of a subnet
// that already exists. The row's usage describes the two as alternatives and limits the creation
// of a subnet to remote ones.
constexpr FlagRow kSubnetAddFlags[] = {
    {kInt, "s,subnet-id", "Subnet identifier to add, required"},
    {kString, "t,subnet-type", "Subnet type to add, required, options are: internal,remote,service"},
    {kString, "n,network", "Subnet network identifier to create"},
};
// Shared by translation-add and translation-update, so a changed name, kind or help text shows in
// both commands.
constexpr FlagRow kTranslationFlags[] = {
    {kString, "s,static-ip", "Static IP address value, required"},
    {kString, "r,remote-ip", "Remote IP address value, required"},
    {kString, "n,note", "Note value"},
};
// Both phases offer authentication, encryption, group and key life, but a letter can serve only
// one flag of a command. Phase 1 has a, c, d and t; phase 2 therefore uses u, y, e and l. -f is
// forward secrecy here, so the force switch, whose letter is also f, could not join this list
// without a clash.
constexpr FlagRow kUpdateFlags[] = {
    {kString, "n,name", "Friendly name value"},
    {kString, "r,remote-peer", "Remote peer IP address value"},
    {kString, "k,preshared-key", "Preshared key value"},
    {kString, "a,phase1-auth", "Phase 1 authentication value, options are: MD5,SHA1,SHA256"},
    {kString, "c,phase1-crypto",
     "Phase 1 encryption value, options are: DES,3DES,AES128,AES192,AES256"},
    {kInt, "d,phase1-dh", "Phase 1 diffie hellman group value, options are: 0,1,2,5"},
    {kInt, "t,phase1-key-ttl", "Phase 1 key life value, range is 120-172800"},
    {kString, "u,phase2-auth", "Phase 2 authentication value, options are: MD5,SHA1,SHA256"},
    {kString, "y,phase2-crypto",
     "Phase 2 encryption value, options are: DES,3DES,AES128,AES192,AES256"},
    {kInt, "e,phase2-dh", "Phase 2 diffie hellman group value, options are: 0,1,2,5"},
    {kInt, "f,phase2-forward-secrecy", "Phase 2 perfect forward secrecy value, range is 0-1"},
    {kInt, "l,phase2-key-ttl", "Phase 2 key life value, range is 120-172800"},
};

// Rows with ZT_CONFIGURATION_REMINDER are those that change subnets, translations or the context's
// properties; a new row of that sort should end its usage with it too. The key life range
// 120-172800 and the secrecy range 0-1 stand in the update row's usage and again in kUpdateFlags,
// so a change of limits touches both. subnet-remove takes its type as a third argument, where
// subnet-add takes it as the flag -t.
constexpr CommandRow kRows[] = {
    {"cancel", "Cancel a IPSec VPN tunnel context",
     "${COMMAND_NAME} sk ipsec cancel CONTEXT_ID [OPTIONS]", kCancelFlags},
    {"config", "Request configuration of a tunnel context",
     "${COMMAND_NAME} sk ipsec config CONTEXT_ID [OPTIONS]\n\n"
     "  Request configuration of a tunnel context.\n\n"
     "  This action will update the advancedConfigurationFlag on the context\n"
     "  instance and further modifications against the context will be prevented\n"
     "  until all changes can be propgated to network devices.",
     {}},
    {"detail", "List IPSec VPN tunnel context details",
     "${COMMAND_NAME} sk ipsec detail CONTEXT_ID [OPTIONS]\n\n"
     "  List IPSEC VPN tunnel context details.\n\n"
     "  Additional resources can be joined using multiple instances of the include\n"
     "  option, for which the following choices are available.\n\n"
     "  at: address translations\n"
     "  is: internal subnets\n"
     "  rs: remote subnets\n"
     "  sr: statically routed subnets\n"
     "  ss: service subnets",
     kDetailFlags},
    {"list", "List IPSec VPN tunnel contexts", "${COMMAND_NAME} sk ipsec list [OPTIONS]",
     kListFlags},
    {"order", "Order a IPSec VPN tunnel", "${COMMAND_NAME} sk ipsec order [OPTIONS]",
     kOrderFlags},
    {"subnet-add", "Add a subnet to an IPSec tunnel context",
     "${COMMAND_NAME} sk ipsec subnet-add CONTEXT_ID [OPTIONS] \n\n"
     "  Add a subnet to an IPSEC tunnel context.\n\n"
     "  A subnet id may be specified to link to the existing tunnel context.\n\n"
     "  Otherwise, a network identifier in CIDR notation should be specified,\n"
     "  indicating that a subnet resource should first be created before\n"
     "  associating it with the tunnel context. Note that this is only supported\n"
     "  for remote subnets, which are also deleted upon failure to attach to a\n"
     "  context." ZT_CONFIGURATION_REMINDER,
     kSubnetAddFlags},
    {"subnet-remove", "Remove a subnet from an IPSEC tunnel context",
     "${COMMAND_NAME} sk ipsec subnet-remove CONTEXT_ID SUBNET_ID SUBNET_TYPE [OPTIONS] \n\n"
     "  Remove a subnet from an IPSEC tunnel context.\n\n"
     "  The subnet id to remove must be specified.\n\n"
     "  Remote subnets are deleted upon removal from a tunnel context." ZT_CONFIGURATION_REMINDER,
     {}},
    {"translation-add", "Add an address translation to an IPSec tunnel",
     "${COMMAND_NAME} sk ipsec translation-add CONTEXT_ID [OPTIONS]\n\n"
     "  Add an address translation to an IPSEC tunnel context." ZT_CONFIGURATION_REMINDER,
     kTranslationFlags},
    {"translation-remove", "Remove a translation entry from an IPSec",
     "${COMMAND_NAME} sk ipsec translation-remove CONTEXT_ID TRANSLATION_ID [OPTIONS] \n\n"
     "  Remove a translation entry from an IPSEC tunnel context." ZT_CONFIGURATION_REMINDER,
     {}},
    {"translation-update", "Update an address translation for an IPSec",
     "${COMMAND_NAME} sk ipsec translation-update CONTEXT_ID TRANSLATION_ID [OPTIONS]\n\n"
     "  Update an address translation for an IPSEC tunnel context." ZT_CONFIGURATION_REMINDER,
     kTranslationFlags},
    {"update", "Update tunnel context properties",
     "${COMMAND_NAME} sk ipsec update CONTEXT_ID [OPTIONS]\n\n"
     "  Update tunnel context properties.\n\n"
     "  Updates are made atomically, so either all are accepted or none are.\n\n"
     "  Key life values must be in the range 120-172800.\n\n"
     "  Phase 2 perfect forward secrecy must be in the range 0-1." ZT_CONFIGURATION_REMINDER,
     kUpdateFlags},
};

#undef ZT_CONFIGURATION_REMINDER

}  // namespace ipsec_rows

// The usage texts were already joined with the reminder when compiled, so a caller sees complete
// strings and never the macro.
std::span<const CommandRow> IpsecCommands() { return ipsec_rows::kRows; }

}  // namespace zt::infra_plugin::metadata
