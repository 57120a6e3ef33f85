// The app namespace's pass-through commands as data, in table order.
#pragma once

#include <cstddef>
#include <span>

#include "commands/app/pass_through.h"

namespace zt::commands::app {

inline constexpr std::size_t kPassThroughCount = 30;

std::span<const PassThroughRow, kPassThroughCount> PassThroughRows();

}  // namespace zt::commands::app
