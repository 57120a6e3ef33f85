/*
 * Does nothing with the terminal; the empty Mode gives unique_ptr a complete type to destroy.
 */
#include "platform/terminal_mode.h"

namespace zt::platform {

struct NotedTerminalMode::Mode {};

NotedTerminalMode::NotedTerminalMode() = default;

NotedTerminalMode::~NotedTerminalMode() = default;

void NotedTerminalMode::PutBackInForeground() const {}

}  // namespace zt::platform
