// The service namespace's pass-through commands as data, in table order.
#pragma once

#include "commands/command.h"

namespace zt::commands::service {

extern const CommandSpec kOfferings;
extern const CommandSpec kList;
extern const CommandSpec kShow;
extern const CommandSpec kCreate;
extern const CommandSpec kUpdate;
extern const CommandSpec kDelete;
extern const CommandSpec kRename;
extern const CommandSpec kBind;
extern const CommandSpec kUnbind;
extern const CommandSpec kKeyCreate;
extern const CommandSpec kKeyDelete;
extern const CommandSpec kKeys;
extern const CommandSpec kKeyShow;
extern const CommandSpec kUserProvidedCreate;
extern const CommandSpec kUserProvidedUpdate;

}  // namespace zt::commands::service
