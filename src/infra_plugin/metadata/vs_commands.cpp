// The rows of "sk vs", in table order.
#include "infra_plugin/metadata/rows.h"

namespace zt::infra_plugin::metadata {
namespace {

using enum FlagKind;

// Five commands share this list: cancel, pause, power-on, rescue and resume. A flag added here
// appears on all of them, so a command that needs one more flag should get its own array, as
// power-off and reboot have.
constexpr FlagRow kForceOnly[] = {kForceFlag};

// The letter n is taken by name, so note has only its long form. The usage example, -n mycloud
// --all --note testing, sets all three: the image name, the switch for all disks and the note.
constexpr FlagRow kCaptureFlags[] = {
    {kString, "n,name", "Name of the image [required]"},
    {kBool, "all", "Capture all disks belonging to the VS"},
    {kString, "note", "Add a note to be associated with the image"},
};

// Letter case tells several flags apart: D is the domain and d the datacenter, S the public
// security group and s the private one. List kinds collect repeated flags, so --disk 100 --disk
// 1000 gives two disks, not one value replacing the other. Memory is in megabytes, so -m 4096 asks
// for 4 GB. The image text holds ${COMMAND_NAME}, which is why flag texts, and not just command
// usages, go through the name replacement when the command line is built.
constexpr FlagRow kCreateFlags[] = {
    {kString, "H,hostname", "Host portion of the FQDN [required]"},
    {kString, "D,domain", "Domain portion of the FQDN [required]"},
    {kInt, "c,cpu", "Number of CPU cores [required]"},
    {kInt, "m,memory", "Memory in megabytes [required]"},
    {kString, "flavor", "Public Virtual Server flavor key name"},
    {kString, "d,datacenter", "Datacenter shortname [required]"},
    {kString, "o,os", "OS install code. Tip: you can specify <OS>_LATEST"},
    {kInt, "image", "Image ID. See: '${COMMAND_NAME} sk image list' for reference"},
    {kString, "billing", "Billing rate. Default is: hourly. Options are: hourly, monthly"},
    {kBool, "dedicated", "Create a dedicated Virtual Server (Private Node)"},
    {kInt, "host-id", "Host Id to provision a Dedicated Virtual Server onto"},
    {kBool, "san", "Use SAN storage instead of local disk"},
    {kBool, "test", "Do not actually create the virtual server"},
    {kString, "export", "Exports options to a template file"},
    {kString, "i,postinstall", "Post-install script to download"},
    {kIntList, "k,key",
     "The IDs of the SSH keys to add to the root user (multiple occurrence permitted)"},
    {kIntList, "disk", "Disk sizes (multiple occurrence permitted)"},
    {kBool, "private", "Forces the virtual server to only have access the private network"},
    {kString, "like", "Use the configuration from an existing virtual server"},
    {kInt, "n,network", "Network port speed in Mbps"},
    {kStringList, "g,tag", "Tags to add to the instance (multiple occurrence permitted)"},
    {kString, "t,template", "A template file that defaults the command-line options"},
    {kString, "u,userdata", "User defined metadata string"},
    {kString, "F,userfile", "Read userdata from file"},
    {kString, "vlan-public",
     "The ID of the public VLAN on which you want the virtual server placed"},
    {kString, "vlan-private",
     "The ID of the private VLAN on which you want the virtual server placed"},
    {kIntList, "S,public-security-group",
     "Security group ID to associate with the public interface (multiple occurrence permitted)"},
    {kIntList, "s,private-security-group",
     "Security group ID to associate with the private interface (multiple occurrence permitted)"},
    {kInt, "wait",
     "Wait until the virtual server is finished provisioning for up to X seconds before "
     "returning"},
    kForceFlag,
};

// Both switches add to the output and are off unless given, so a plain detail call shows neither
// passwords nor prices.
constexpr FlagRow kDetailFlags[] = {
    {kBool, "passwords", "Show passwords (check over your shoulder!)"},
    {kBool, "price", "Show associated prices"},
};

// The default of 7200 stands only in the help text, as the ttl row carries no default value; the
// text and the code that applies the default have to agree. The record switches narrow the work:
// per the usage text, giving none of them means A and PTR, so AAAA records are synchronized on
// request only. For example, --a-record --ttl 3600 limits the run to the A record and sets its TTL
// to 3600.
constexpr FlagRow kDnsSyncFlags[] = {
    {kBool, "a,a-record", "Sync the A record for the host"},
    {kBool, "aaaa-record", "Sync the AAAA record for the host"},
    {kBool, "ptr", "Sync the PTR record for the host"},
    {kInt, "ttl", "Sets the TTL for the A and/or PTR records, default is: 7200"},
    kForceFlag,
};

// The flags shared with create keep their letters here (D, H, g, u and F), but none is marked
// required, since an edit may change a single property. The two speeds are integers in Mbps, so
// --public-speed 1000 sets the public port to 1000 Mbps and leaves the private one to its own
// flag. The permitted speeds are listed in the text alone, once for each port. There is no force
// row, unlike in create.
constexpr FlagRow kEditFlags[] = {
    {kString, "D,domain", "Domain portion of the FQDN"},
    {kString, "H,hostname", "Host portion of the FQDN. example: server"},
    {kStringList, "g,tag", "Tags to set or empty string to remove all"},
    {kString, "u,userdata", "User defined metadata string"},
    {kString, "F,userfile", "Read userdata from file"},
    {kInt, "public-speed", "Public port speed, options are: 0,10,100,1000,10000"},
    {kInt, "private-speed", "Private port speed, options are: 0,10,100,1000,10000"},
};

// The letters differ from those of create: billing and vlan-private have the short forms b and v
// here but only long names there, and s means the size here but the private security group there.
// The VLAN is passed as a string although it is an ID, as in create. Its text also holds
// ${COMMAND_NAME}, to be replaced with the CLI name before it is shown.
constexpr FlagRow kHostCreateFlags[] = {
    {kString, "H,hostname", "Host portion of the FQDN [required]"},
    {kString, "D,domain", "Domain portion of the FQDN [required]"},
    {kString, "d,datacenter", "Datacenter shortname [required]"},
    {kString, "s,size",
     "Size of the dedicated host, currently only one size is avaiable: "
     "56_CORES_X_242_RAM_X_1_4_TB"},
    {kString, "b,billing", "Billing rate. Default is: hourly. Options are: hourly, monthly"},
    {kString, "v,vlan-private",
     "The ID of the private VLAN on which you want the dedicated host placed. See: "
     "'${COMMAND_NAME} sk vlan list' for reference"},
    kForceFlag,
};

// These filters apply to dedicated hosts, not to the instances on them. The order ID has no short
// form here, whereas the instance list below gives it the letter o; n is the host's name here but
// the network speed there.
constexpr FlagRow kHostListFlags[] = {
    {kString, "n,name", "Filter by name of the dedicated host"},
    {kString, "d,datacenter", "Filter by datacenter of the dedicated host"},
    {kString, "owner", "Filter by owner of the dedicated host"},
    {kInt, "order", "Filter by ID of the order which purchased this dedicated host"},
};

// Case matters for the addresses: P filters by public IP and p by private IP. The letter o means
// the order here but the operating system in create. The columns text names two groups: six shown
// by default, from id to action, and four more that can be asked for, from guid to tags. sortby
// takes one column and falls back to hostname according to its text. For example, --domain
// example.com --hourly --sortby memory combines two filters with a sort.
constexpr FlagRow kListFlags[] = {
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

// hard and soft are two independent switches, not one flag with a value, and the rows declare no
// link between them. The force row is listed here because this command has its own array instead
// of kForceOnly.
constexpr FlagRow kPowerOffFlags[] = {
    {kBool, "hard", "Perform a hard shutdown"},
    {kBool, "soft", "Perform a soft shutdown"},
    kForceFlag,
};

// The value is an upper limit in seconds, not a fixed delay: --wait 30 returns earlier if the
// server is ready sooner. The row repeats the wait row of kCreateFlags word for word, so a change
// of wording belongs in both.
constexpr FlagRow kReadyFlags[] = {
    {kInt, "wait",
     "Wait until the virtual server is finished provisioning for up to X seconds before "
     "returning"},
};

// The shape matches kPowerOffFlags, but the texts speak of a reboot, so the two commands cannot
// share one array.
constexpr FlagRow kRebootFlags[] = {
    {kBool, "hard", "Perform a hard reboot"},
    {kBool, "soft", "Perform a soft reboot"},
    kForceFlag,
};

// Without image, the current operating system is installed again; with --image 1234, the system
// comes from the image with that ID. The key flag may be repeated, as in create, and collects
// integer IDs. The image text has a line break inside it, so its help entry runs over two lines.
constexpr FlagRow kReloadFlags[] = {
    {kString, "i,postinstall", "Post-install script to download"},
    {kInt, "image",
     "Image ID. The default is to use the current operating system.\nSee: '${COMMAND_NAME} sk "
     "image list' for reference"},
    {kIntList, "k,key",
     "The IDs of the SSH keys to add to the root user (multiple occurrence permitted)"},
    kForceFlag,
};

// private has another sense here than in create: it puts the CPU cores on a dedicated host, while
// in create it limits the server to the private network. The network speed has only its long form,
// although create and list give it the letter n. For example, -c 8 -m 8192 --network 1000 asks for
// 8 cores, 8 GB of memory and a 1000 Mbps port.
constexpr FlagRow kUpgradeFlags[] = {
    {kInt, "c,cpu", "Number of CPU cores"},
    {kBool, "private", "CPU core will be on a dedicated host server"},
    {kInt, "m,memory", "Memory in megabytes"},
    {kInt, "network", "Network port speed in Mbps"},
    kForceFlag,
};

// The rows follow the table's own order, which is not alphabetical: options and credentials come
// between create and detail. Those two pass {} because they take no flags of their own. The
// dedicated host commands, host-create and host-list, are ordinary rows of this namespace, with
// usages that stop after the first line. Line breaks, tabs and leading spaces inside the usages
// are part of the text handed on, so reindenting a literal changes the help. A new command needs
// its flag array above this table and a row at the place where it should be listed.
constexpr CommandRow kRows[] = {
    {"cancel", "Cancel virtual server instance",
     "${COMMAND_NAME} sk vs cancel IDENTIFIER [OPTIONS]\n\nEXAMPLE:\n"
     "   ${COMMAND_NAME} sk vs cancel 12345678\n"
     "   This command cancels virtual server instance with ID of 12345678.",
     kForceOnly},
    {"capture", "Capture virtual server instance into an image",
     "${COMMAND_NAME} sk vs capture IDENTIFIER [OPTIONS]\n\nEXAMPLE:\n"
     "   ${COMMAND_NAME} sk vs capture 12345678 -n mycloud --all --note testing\n"
     "   This command captures virtual server instance with ID of 12345678 with all disks into "
     "an image named \"mycloud\" with note \"testing\".",
     kCaptureFlags},
    {"create", "Create virtual server instance",
     "${COMMAND_NAME} sk vs create [OPTIONS]\n\nEXAMPLE:\n"
     "   ${COMMAND_NAME} sk vs create -H myvsi -D example.com -c 4 -m 4096 -d dal10 -o "
     "UBUNTU_16_64 --disk 100 --disk 1000 --vlan-public 413\n"
     "\tThis command orders a virtual server instance with hostname is myvsi, domain is "
     "example.com, 4 cpu cores, 4096M memory, located at datacenter: dal10, operation system is "
     "UBUNTU 16 64 bits, 2 disks, one is 100G, the other is 1000G, and placed at public vlan "
     "with ID 413.\n"
     "\t${COMMAND_NAME} sk vs create -H myvsi -D example.com -c 4 -m 4096 -d dal10 -o "
     "UBUNTU_16_64 --disk 100 --disk 1000 --vlan-public 413 --test\n"
     "\tThis command tests whether the order is valid with above options before the order is "
     "actually placed.\n"
     "\t${COMMAND_NAME} sk vs create -H myvsi -D example.com -c 4 -m 4096 -d dal10 -o "
     "UBUNTU_16_64 --disk 100 --disk 1000 --vlan-public 413 --export ~/myvsi.txt\n"
     "\tThis command exports above options to a file: myvsi.txt under user home directory for "
     "later use.",
     kCreateFlags},
    {"options",
     "List options for creating virtual server instance",
     "${COMMAND_NAME} sk vs options [OPTIONS]\n\nEXAMPLE:\n"
     "   ${COMMAND_NAME} sk vs options\n"
     "   This command lists all the options for creating a virtual server instance, eg."
     "datacenters, cpu, memory, os, disk, network speed, etc.",
     {}},
    {"credentials",
     "List virtual server instance credentials",
     "${COMMAND_NAME} sk vs credentials IDENTIFIER [OPTIONS]\n\nEXAMPLE:\n"
     "   ${COMMAND_NAME} sk vs credentials 12345678\n"
     "   This command lists all username and password pairs of virtual server instance with ID "
     "12345678.",
     {}},
    {"detail", "Get details for a virtual server instance",
     "${COMMAND_NAME} sk vs detail IDENTIFIER [OPTIONS] \n\nEXAMPLE:\n"
     "   ${COMMAND_NAME} sk vs detail 12345678\n"
     "   This command lists detailed information about virtual server instance with ID "
     "12345678.",
     kDetailFlags},
    {"dns-sync", "Synchronize DNS records for a virtual server instance",
     "${COMMAND_NAME} sk vs dns-sync IDENTIFIER [OPTIONS]\n"
     "   Note: If you don't specify any arguments, it will attempt to update both the A\n"
     "   and PTR records. If you don't want to update both records, you may use the\n"
     "   -a or --ptr arguments to limit the records updated.\n \nEXAMPLE:\n"
     "   ${COMMAND_NAME} sk vs dns-sync 12345678 --a-record --ttl 3600\n"
     "   This command synchronizes A record(IP V4 address) of virtual server instance with ID "
     "12345678 to DNS server and sets ttl of this A record to 3600.\n"
     "   ${COMMAND_NAME} sk vs dns-sync 12345678 --aaaa-record --ptr\n"
     "   This command synchronizes both AAAA record(IP V6 address) and PTR record of virtual "
     "server instance with ID 12345678 to DNS server.",
     kDnsSyncFlags},
    {"edit", "Edit a virtual server instance's details",
     "${COMMAND_NAME} sk vs edit IDENTIFIER [OPTIONS]\n\nEXAMPLE:\n"
     "   ${COMMAND_NAME} sk vs edit 12345678 -D example.com -H myapp --tag testcli "
     "--public-speed 1000\n"
     "   This command updates virtual server instance with ID 12345678 and sets its domain to "
     "be \"example.com\", hostname to \"myapp\", tag to \"testcli\", and public network port "
     "speed to 1000 Mbps.",
     kEditFlags},
    {"host-create", "Create a host for dedicated virtual servers",
     "${COMMAND_NAME} sk vs host-create [OPTIONS]", kHostCreateFlags},
    {"host-list", "List dedicated hosts on your account",
     "${COMMAND_NAME} sk vs host-list [OPTIONS]", kHostListFlags},
    {"list", "List virtual server instances on your account",
     "${COMMAND_NAME} sk vs list [OPTIONS]\n\nEXAMPLE:\n"
     "   ${COMMAND_NAME} sk vs list --domain example.com --hourly --sortby memory\n"
     "   This command lists all hourly-billing virtual server instances on current account "
     "filtering domain equals to example.com and sort them by memory.",
     kListFlags},
    {"pause", "Pause an active virtual server instance",
     "${COMMAND_NAME} sk vs pause IDENTIFIER [OPTIONS]\n\nEXAMPLE:\n"
     "   ${COMMAND_NAME} sk vs pause -f 12345678\n"
     "   This command pauses virtual server instance with ID of 12345678 without asking for "
     "confirmation.",
     kForceOnly},
    {"power-off", "Power off an active virtual server instance",
     "${COMMAND_NAME} sk vs power-off IDENTIFIER [OPTIONS]\n\nEXAMPLE:\n"
     "   ${COMMAND_NAME} sk vs power-off --soft 12345678\n"
     "   This command performs a soft power off for virtual server instance with ID of "
     "12345678.",
     kPowerOffFlags},
    {"power-on", "Power on a virtual server instance",
     "${COMMAND_NAME} sk vs power-on IDENTIFIER [OPTIONS]\n\nEXAMPLE:\n"
     "   ${COMMAND_NAME} sk vs power-on 12345678\n"
     "   This command performs a power on for virtual server instance with ID of 12345678.",
     kForceOnly},
    {"ready", "Check if a virtual server instance is ready for use",
     "${COMMAND_NAME} sk vs ready IDENTIFIER [OPTIONS]\n\nEXAMPLE:\n"
     "   ${COMMAND_NAME} sk vs ready 12345678 --wait 30\n"
     "   This command checks virtual server instance with ID of 12345678 and waits up to 30 "
     "seconds for it to be ready for use.",
     kReadyFlags},
    {"reboot", "Reboot an active virtual server instance",
     "${COMMAND_NAME} sk vs reboot IDENTIFIER [OPTIONS]\n\nEXAMPLE:\n"
     "   ${COMMAND_NAME} sk vs reboot --hard 12345678\n"
     "   This command performs a hard reboot for virtual server instance with ID of 12345678.",
     kRebootFlags},
    {"reload", "Reload operating system on a virtual server instance",
     "${COMMAND_NAME} sk vs reload IDENTIFIER [OPTIONS]\n\nEXAMPLE:\n"
     "   ${COMMAND_NAME} sk vs reload 12345678\n"
     "   This command reloads current operating system for virtual server instance with ID of "
     "12345678.\n"
     "   ${COMMAND_NAME} sk vs reload 12345678 --image 1234\n"
     "   This command reloads operating system from image with ID 1234 for virtual server "
     "instance with ID of 12345678.",
     kReloadFlags},
    {"rescue", "Reboot a virtual server instance into a rescue image",
     "${COMMAND_NAME} sk vs rescue IDENTIFIER [OPTIONS]\n\nEXAMPLE:\n"
     "   ${COMMAND_NAME} sk vs rescue 12345678\n"
     "   This command reboots virtual server instance with ID of 12345678 into a rescue image.",
     kForceOnly},
    {"resume", "Resume a paused virtual server instance",
     "${COMMAND_NAME} sk vs resume IDENTIFIER [OPTIONS]\n\nEXAMPLE:\n"
     "   ${COMMAND_NAME} sk vs resume 12345678\n"
     "   This command resumes virtual server instance with ID of 12345678.",
     kForceOnly},
    {"upgrade", "Upgrade a virtual server instance",
     "${COMMAND_NAME} sk vs upgrade IDENTIFIER [OPTIONS]\n"
     "\tNote: Gen1 infrastructure service automatically reboots the instance once upgrade "
     "request is\n"
     "  \tplaced. The instance is halted until the upgrade transaction is completed.\n"
     "  \tHowever for Network, no reboot is required.\n\nEXAMPLE:\n"
     "   ${COMMAND_NAME} sk vs upgrade 12345678 -c 8 -m 8192 --network 1000\n"
     "   This commands upgrades virtual server instance with ID 12345678 and set number of CPU "
     "cores to 8, memory to 8192M, network port speed to 1000 Mbps.",
     kUpgradeFlags},
};

}  // namespace

// Members of an unnamed namespace are visible in the namespace around it, so kRows needs no
// qualifier here, unlike in the subnet and VLAN files. The returned view points at static data and
// can be kept for the life of the process.
std::span<const CommandRow> VsCommands() { return kRows; }

}  // namespace zt::infra_plugin::metadata
