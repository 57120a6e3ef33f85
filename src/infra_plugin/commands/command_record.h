// The record of a command that works through one manager: the run's UI and that manager,
// its one operation Run, and New<Name> to make it.
//
//   ZT_MANAGER_COMMAND(CancelCommand, CDNManager)
#pragma once

#include "cmdline/context.h"
#include "toolkit/error.h"

namespace zt::sdk::terminal {
class UI;
}

#define ZT_MANAGER_COMMAND(Name, Manager)                                  \
  class Name {                                                             \
   public:                                                                 \
    Name(sdk::terminal::UI& ui, managers::Manager& manager)                \
        : UI(ui), Manager(manager) {}                                      \
    Status Run(cmdline::Context& context);                                 \
    sdk::terminal::UI& UI;                                                 \
    managers::Manager& Manager;                                            \
  };                                                                       \
  inline Name New##Name(sdk::terminal::UI& ui, managers::Manager& manager) { \
    return Name(ui, manager);                                              \
  }
