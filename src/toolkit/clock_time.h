// A clock's reading as a Time: apart from toolkit/time.h so that the many users of times
// that never read a clock do not pay for <chrono>.
#pragma once

#include <chrono>

#include "toolkit/time.h"

namespace zt::toolkit {

Time TimeFromSystemClock(std::chrono::system_clock::time_point point);  // in UTC

}  // namespace zt::toolkit
