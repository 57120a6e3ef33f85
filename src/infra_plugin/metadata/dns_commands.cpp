// The rows of "sk dns", in table order. Descriptions and usage texts are translated; the
// flags' help texts are fixed English.
#include "infra_plugin/metadata/rows.h"

namespace zt::infra_plugin::metadata {
namespace dns_rows {

using enum FlagKind;

// Each flag row in these tables spells out its last field as false rather than leaving it to the
// default, as the cdn rows do. A row added here should set it too, to stay in line with its
// neighbours.
constexpr FlagRow kImportFlags[] = {
    {kBool, "dry-run", "Don't actually create records", false},
};

// The default of 7200 seconds is only stated in the help text; the row has no field holding it. A
// change of the default has to be made in this text as well as where the value is applied.
constexpr FlagRow kRecordAddFlags[] = {
    {kInt64, "ttl", "TTL(Time-To-Live) value in seconds, such as: 86400, default is: 7200",
     false},
};

// Two kinds of option share this list: "by-record" and "by-id" choose which records to edit, while
// "data" and "ttl" give the new values. That is why the "ttl" text names no default here, unlike
// the one for "record-add".
constexpr FlagRow kRecordEditFlags[] = {
    {kString, "by-record", "Edit by host record, such as www", false},
    {kInt64, "by-id", "Edit a single record by its ID", false},
    {kString, "data", "Record data, such as an IP address", false},
    {kInt64, "ttl", "TTL value in seconds, such as: 86400", false},
};

// These options only narrow the listing. "data" and "ttl" also exist for "record-edit", but there
// they set values, so the two arrays cannot be merged.
constexpr FlagRow kRecordListFlags[] = {
    {kString, "data", "Filter by record data, such as an IP address", false},
    {kString, "record", "Filter by host record, such as www", false},
    {kInt64, "ttl", "Filter by TTL value in seconds, such as 86400", false},
    {kString, "type", "Filter by record type, such as A or CNAME", false},
};

constexpr CommandRow kRows[] = {
    {"import", "Import a zone based off a BIND zone file",
     "${COMMAND_NAME} sk dns import ZONEFILE [OPTIONS]\n\t\nEXAMPLE:\n"
     "   ${COMMAND_NAME} sk dns import ~/example.com.txt\n"
     "   This command imports zone and its resource records from file: ~/example.com.txt.",
     kImportFlags},
    {"record-add", "Add resource record in a zone",
     "${COMMAND_NAME} sk dns record-add ZONE RECORD TYPE DATA [OPTIONS]\n\t\nEXAMPLE:\n"
     "   ${COMMAND_NAME} sk dns record-add example.com ftp A 127.0.0.1 --ttl 86400\n"
     "   This command adds an A record to zone: example.com, its host is \"ftp\", data is "
     "\"127.0.0.1\" and ttl is 86400 seconds.",
     kRecordAddFlags},
    {"record-edit", "Update resource records in a zone",
     "${COMMAND_NAME} sk dns record-edit ZONE [OPTIONS]\n\t\nEXAMPLE:\n"
     "   ${COMMAND_NAME} sk dns record-edit example.com --by-id 12345678 --data 127.0.0.2 "
     "--ttl 3600\n"
     "   This command edits records under the zone: example.com, whose ID is 12345678, and "
     "sets its data to \"127.0.0.2\" and ttl to 3600.\n"
     "   ${COMMAND_NAME} sk dns record-edit example.com --by-record kibana --ttl 3600\n"
     "   This command edits records under the zone: example.com, whose host is \"kibana\", "
     "and sets their ttl to 3600.",
     kRecordEditFlags},
    {"record-list", "List all the resource records in a zone",
     "${COMMAND_NAME} sk dns record-list ZONE [OPTIONS]\n\t\nEXAMPLE:\n"
     "   ${COMMAND_NAME} sk dns record-list example.com --record elasticsearch --type A "
     "--ttl 900\n"
     "   This command lists all A records under the zone: example.com, whose host is "
     "\"elasticsearch\" and ttl is 900 seconds.",
     kRecordListFlags},
    {"record-remove", "Remove resource record from a zone",
     "${COMMAND_NAME} sk dns record-remove RECORD_ID\n\n\t\nEXAMPLE:\n"
     "   ${COMMAND_NAME} sk dns record-remove 12345678\n"
     "   This command removes resource record with ID 12345678.",
     {}},
    {"zone-create", "Create a zone",
     "${COMMAND_NAME} sk dns zone-create ZONE\n\t\nEXAMPLE:\n"
     "   ${COMMAND_NAME} sk dns zone-create example.com\n"
     "   This command creates a zone that is named example.com.",
     {}},
    {"zone-delete", "Delete a zone",
     "${COMMAND_NAME} sk dns zone-delete ZONE\n\t\nEXAMPLE:\n"
     "   ${COMMAND_NAME} sk dns zone-delete example.com\n"
     "   This command deletes a zone that is named example.com.",
     {}},
    {"zone-list", "List all zones on your account",
     "${COMMAND_NAME} sk dns zone-list \n\t\nEXAMPLE:\n"
     "   ${COMMAND_NAME} sk dns zone-list\n"
     "   This command lists all zones under current account.",
     {}},
    {"zone-print", "Print zone and resource records in BIND format",
     "${COMMAND_NAME} sk dns zone-print ZONE\n\t\nEXAMPLE:\n"
     "   ${COMMAND_NAME} sk dns zone-print example.com\n"
     "   This command prints zone that is named example.com, and in BIND format.",
     {}},
};

}  // namespace dns_rows

// Hands out a view of the static rows in the order written above, without copying. The order of
// the array is therefore what callers see.
std::span<const CommandRow> DnsCommands() { return dns_rows::kRows; }

}  // namespace zt::infra_plugin::metadata
