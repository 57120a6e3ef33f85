// The service namespace's commands, all pass-through, as data in table order.
#pragma once

#include <cstddef>
#include <span>

#include "commands/app/pass_through.h"

namespace zt::commands::service {

inline constexpr std::size_t kPassThroughCount = 15;

std::span<const app::PassThroughRow, kPassThroughCount> PassThroughRows();

}  // namespace zt::commands::service
