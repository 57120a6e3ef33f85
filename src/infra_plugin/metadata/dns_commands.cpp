// The rows of "sk dns". Descriptions and usage texts are translated; the flags' help texts
// are fixed English.
#include "cmdline/app.h"
#include "infra_plugin/i18n/i18n.h"
#include "infra_plugin/metadata/command_table.h"

namespace zt::infra_plugin::metadata {
namespace {

using i18n::T;

cmdline::Command Row(std::string name, std::string_view description, std::string_view usage,
                     std::vector<cmdline::Flag> flags = {}) {
  cmdline::Command row;
  row.name = std::move(name);
  row.description = T(description);
  row.usage = T(usage);
  row.category = "dns";
  row.flags = std::move(flags);
  return row;
}

}  // namespace

std::vector<cmdline::Command> DnsCommands() {
  return {
      Row("import", "Import a zone based off a BIND zone file",
          "${COMMAND_NAME} sk dns import ZONEFILE [OPTIONS]\n\t\nEXAMPLE:\n"
          "   ${COMMAND_NAME} sk dns import ~/example.com.txt\n"
          "   This command imports zone and its resource records from file: ~/example.com.txt.",
          {cmdline::BoolFlag("dry-run", "Don't actually create records")}),
      Row("record-add", "Add resource record in a zone",
          "${COMMAND_NAME} sk dns record-add ZONE RECORD TYPE DATA [OPTIONS]\n\t\nEXAMPLE:\n"
          "   ${COMMAND_NAME} sk dns record-add example.com ftp A 127.0.0.1 --ttl 86400\n"
          "   This command adds an A record to zone: example.com, its host is \"ftp\", data is "
          "\"127.0.0.1\" and ttl is 86400 seconds.",
          {cmdline::Int64Flag("ttl", "TTL(Time-To-Live) value in seconds, such as: 86400, "
                                     "default is: 7200")}),
      Row("record-edit", "Update resource records in a zone",
          "${COMMAND_NAME} sk dns record-edit ZONE [OPTIONS]\n\t\nEXAMPLE:\n"
          "   ${COMMAND_NAME} sk dns record-edit example.com --by-id 12345678 --data 127.0.0.2 "
          "--ttl 3600\n"
          "   This command edits records under the zone: example.com, whose ID is 12345678, and "
          "sets its data to \"127.0.0.2\" and ttl to 3600.\n"
          "   ${COMMAND_NAME} sk dns record-edit example.com --by-record kibana --ttl 3600\n"
          "   This command edits records under the zone: example.com, whose host is \"kibana\", "
          "and sets their ttl to 3600.",
          {cmdline::StringFlag("by-record", "Edit by host record, such as www"),
           cmdline::Int64Flag("by-id", "Edit a single record by its ID"),
           cmdline::StringFlag("data", "Record data, such as an IP address"),
           cmdline::Int64Flag("ttl", "TTL value in seconds, such as: 86400")}),
      Row("record-list", "List all the resource records in a zone",
          "${COMMAND_NAME} sk dns record-list ZONE [OPTIONS]\n\t\nEXAMPLE:\n"
          "   ${COMMAND_NAME} sk dns record-list example.com --record elasticsearch --type A "
          "--ttl 900\n"
          "   This command lists all A records under the zone: example.com, whose host is "
          "\"elasticsearch\" and ttl is 900 seconds.",
          {cmdline::StringFlag("data", "Filter by record data, such as an IP address"),
           cmdline::StringFlag("record", "Filter by host record, such as www"),
           cmdline::Int64Flag("ttl", "Filter by TTL value in seconds, such as 86400"),
           cmdline::StringFlag("type", "Filter by record type, such as A or CNAME")}),
      Row("record-remove", "Remove resource record from a zone",
          "${COMMAND_NAME} sk dns record-remove RECORD_ID\n\n\t\nEXAMPLE:\n"
          "   ${COMMAND_NAME} sk dns record-remove 12345678\n"
          "   This command removes resource record with ID 12345678."),
      Row("zone-create", "Create a zone",
          "${COMMAND_NAME} sk dns zone-create ZONE\n\t\nEXAMPLE:\n"
          "   ${COMMAND_NAME} sk dns zone-create example.com\n"
          "   This command creates a zone that is named example.com."),
      Row("zone-delete", "Delete a zone",
          "${COMMAND_NAME} sk dns zone-delete ZONE\n\t\nEXAMPLE:\n"
          "   ${COMMAND_NAME} sk dns zone-delete example.com\n"
          "   This command deletes a zone that is named example.com."),
      Row("zone-list", "List all zones on your account",
          "${COMMAND_NAME} sk dns zone-list \n\t\nEXAMPLE:\n"
          "   ${COMMAND_NAME} sk dns zone-list\n"
          "   This command lists all zones under current account."),
      Row("zone-print", "Print zone and resource records in BIND format",
          "${COMMAND_NAME} sk dns zone-print ZONE\n\t\nEXAMPLE:\n"
          "   ${COMMAND_NAME} sk dns zone-print example.com\n"
          "   This command prints zone that is named example.com, and in BIND format."),
  };
}

}  // namespace zt::infra_plugin::metadata
