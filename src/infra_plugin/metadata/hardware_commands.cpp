// The rows of "sk hardware", in table order.
#include "infra_plugin/metadata/rows.h"

namespace zt::infra_plugin::metadata {
namespace hardware_rows {

using enum FlagKind;

// For the commands whose one option is the force switch: power-cycle, power-off, rescue and
// update-firmware. power-on has an empty list instead.
constexpr FlagRow kForceOnly[] = {kForceFlag};

// The help for --reason names the cancel-reasons command of this same table, so renaming that row
// means changing this text too. The placeholder ${COMMAND_NAME} is still in the text when MakeFlag
// passes it on.
constexpr FlagRow kCancelFlags[] = {
    {kBool, "i,immediate", "Cancels the server immediately (instead of on the billing anniversary)"},
    {kString, "r,reason",
     "An optional cancellation reason. See '${COMMAND_NAME} sk hardware cancel-reasons' for a "
     "list of available options"},
    {kString, "c,comment", "An optional comment to add to the cancellation ticket"},
    kForceFlag,
};

// "Required" and "default is hourly" are words for the reader of the help: MakeFlag carries over
// kind, name and usage, so the record holds neither a required mark nor a default. Letters are
// told apart by case, -D being the domain and -d the datacenter. The list kinds are for flags that
// may be repeated, as in "-k 11 -k 22" for two SSH keys.
constexpr FlagRow kCreateFlags[] = {
    {kString, "H,hostname", "Host portion of the FQDN, required"},
    {kString, "D,domain", "Domain portion of the FQDN, required"},
    {kString, "s,size", "Hardware size, required"},
    {kString, "o,os", "OS install code, required"},
    {kString, "d,datacenter", "Datacenter shortname, required"},
    {kInt, "p,port-speed", "Port speed, required"},
    {kString, "b,billing",
     "Billing rate, either hourly or monthly, default is hourly if not specified"},
    {kString, "i,post-install", "Post-install script to download"},
    {kIntList, "k,key", "SSH keys to add to the root user, multiple occurrence allowed"},
    {kBool, "n,no-public", "Private network only"},
    {kStringList, "e,extra", "Extra options, multiple occurrence allowed"},
    {kBool, "t,test", "Do not actually create the virtual server"},
    {kString, "m,template", "A template file that defaults the command-line options"},
    {kString, "x,export", "Exports options to a template file"},
    kForceFlag,
};

// Letters belong to one command only. -p shows passwords here, but is the port speed in create,
// the public speed in edit and the public IP in list; -c is the price here, the comment in cancel
// and the CPU count in list.
constexpr FlagRow kDetailFlags[] = {
    {kBool, "p,passwords", "Show passwords (check over your shoulder!)"},
    {kBool, "c,price", "Show associated prices"},
};

// Create's -H and -D come back here without "required" in their help, which is why edit has rows
// of its own for them. The speeds 0,10,100,1000,10000 are listed in the text alone; the kind kInt
// does not limit a value to them.
constexpr FlagRow kEditFlags[] = {
    {kString, "H,hostname", "Host portion of the FQDN"},
    {kString, "D,domain", "Domain portion of the FQDN"},
    {kStringList, "g,tag", "Tags to set or empty string to remove all"},
    {kString, "F,userfile", "Read userdata from file"},
    {kString, "u,userdata", "User defined metadata string"},
    {kInt, "p,public-speed", "Public port speed, options are: 0,10,100,1000,10000"},
    {kInt, "v,private-speed", "Private port speed, options are: 0,10,100,1000,10000"},
};

// The column names stand only in the help of --sortby and --columns, so a column added to or
// dropped from the output has to be changed in both texts. The split literals join with nothing
// between them: "created," and "created_by" become "created,created_by", and a lost comma would
// fuse two names.
constexpr FlagRow kListFlags[] = {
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

// Two separate switches, so the user may give either one or neither. The rows cannot express that
// one excludes the other.
constexpr FlagRow kRebootFlags[] = {
    {kBool, "hard", "Perform a hard reboot"},
    {kBool, "soft", "Perform a soft reboot"},
    kForceFlag,
};

// The script flag is "postinstall" here and "post-install" in kCreateFlags. Code that reads both
// commands' flags by name has to use each spelling with its own command.
constexpr FlagRow kReloadFlags[] = {
    {kString, "i,postinstall",
     "Post-install script to download, only HTTPS executes, HTTP leaves file in /root"},
    {kIntList, "k,key", "IDs of SSH key to add to the root user, multiple occurrence allowed"},
    {kBool, "b,upgrade-bios", "Upgrade BIOS"},
    {kBool, "w,upgrade-firmware", "Upgrade all hard drives' firmware"},
    kForceFlag,
};

// The array order is the order a caller walks the commands in. An empty {} as the last value gives
// BuildRow no flags to add, so such a command's record keeps an empty flag list. Arguments such as
// IDENTIFIER appear in the usage text alone; the row has no field for how many a command takes.
constexpr CommandRow kRows[] = {
    {"cancel", "Cancel a hardware server",
     "${COMMAND_NAME} sk hardware cancel IDENTIFIER [OPTIONS]", kCancelFlags},
    {"cancel-reasons", "Display a list of cancellation reasons",
     "${COMMAND_NAME} sk hardware cancel-reasons", {}},
    {"create", "Order/create a hardware server",
     "${COMMAND_NAME} sk hardware create [OPTIONS] \n"
     "\tSee '${COMMAND_NAME} sk hardware create-options' for valid options.",
     kCreateFlags},
    {"create-options", "Server order options for a given chassis",
     "${COMMAND_NAME} sk hardware create-options", {}},
    {"credentials", "List hardware server credentials",
     "${COMMAND_NAME} sk hardware credentials IDENTIFIER", {}},
    {"detail", "Get details for a hardware server",
     "${COMMAND_NAME} sk hardware detail IDENTIFIER [OPTIONS]", kDetailFlags},
    {"edit", "Edit hardware server details", "${COMMAND_NAME} sk hardware edit IDENTIFIER [OPTIONS]",
     kEditFlags},
    {"list", "List hardware servers", "${COMMAND_NAME} sk hardware list [OPTIONS]", kListFlags},
    {"power-cycle", "Power cycle a server", "${COMMAND_NAME} sk hardware power-cycle IDENTIFIER",
     kForceOnly},
    {"power-off", "Power off an active server", "${COMMAND_NAME} sk hardware power-off IDENTIFIER",
     kForceOnly},
    {"power-on", "Power on a server", "${COMMAND_NAME} sk hardware power-on IDENTIFIER", {}},
    {"reboot", "Reboot an active server", "${COMMAND_NAME} sk hardware reboot IDENTIFIER [OPTIONS]",
     kRebootFlags},
    {"reload", "Reload operating system on a server",
     "${COMMAND_NAME} sk hardware reload IDENTIFIER [OPTIONS]", kReloadFlags},
    {"rescue", "Reboot server into a rescue image",
     "${COMMAND_NAME} sk hardware rescue IDENTIFIER [OPTIONS]", kForceOnly},
    {"update-firmware", "Update server firmware",
     "${COMMAND_NAME} sk hardware update-firmware IDENTIFIER [OPTIONS]", kForceOnly},
};

}  // namespace hardware_rows

std::span<const CommandRow> HardwareCommands() { return hardware_rows::kRows; }

}  // namespace zt::infra_plugin::metadata
