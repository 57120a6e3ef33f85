#include "commands/cf/help.h"
#include "commands/command_row.h"

namespace zt::commands::cf {

CommandRows Rows() {
  return {
      {166, NewHelpCommand},
  };
}

}  // namespace zt::commands::cf
