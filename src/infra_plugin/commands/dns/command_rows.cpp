// The "sk dns" commands in help order. Their descriptions and usage texts are translated; the
// flags' help texts stay English in every locale.
#include "infra_plugin/commands/dns/dns_commands.h"

namespace zt::infra_plugin::commands::dns {

// Each defined in the file named after the command.
extern const kit::CommandDefinition kImport, kRecordAdd, kRecordEdit, kRecordList, kRecordRemove,
    kZoneCreate, kZoneDelete, kZoneList, kZonePrint;

namespace {

constexpr const kit::CommandDefinition* kCommands[] = {
    &kImport,     &kRecordAdd,  &kRecordEdit, &kRecordList, &kRecordRemove,
    &kZoneCreate, &kZoneDelete, &kZoneList,   &kZonePrint,
};

}  // namespace

std::span<const kit::CommandDefinition* const> Commands() { return kCommands; }

}  // namespace zt::infra_plugin::commands::dns
