/*
 * Converts a system clock reading to a Time through nanoseconds since the epoch.
 */
#include "toolkit/clock_time.h"

namespace zt::toolkit {

Time TimeFromSystemClock(std::chrono::system_clock::time_point point) {
  auto nanos = std::chrono::duration_cast<std::chrono::nanoseconds>(point.time_since_epoch());
  return TimeFromUnix(0, nanos.count());
}

}  // namespace zt::toolkit
