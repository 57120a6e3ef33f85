// The retry rule shared by both transports: with Retries of 2 or more, a call that timed
// out is sent again, up to Retries attempts in all, after waits that start at RetryWait
// (3 seconds when 0) and grow by half a random part of themselves. Only methods whose
// name begins with "get" are repeated: any other may have acted on the server already.
#pragma once

#include <chrono>
#include <cstdint>
#include <string_view>

#include "infra_api/session/session.h"

namespace zt::infra_api::session {

class RetryPlan {
 public:
  RetryPlan(const Session& session, std::string_view method)
      : attempts_(session.Retries >= 2 && method.starts_with("get") ? session.Retries : 1),
        wait_(session.RetryWait.count() != 0 ? session.RetryWait
                                             : std::chrono::nanoseconds(std::chrono::seconds(3))) {}

  // After a timed-out attempt: waits and returns true when another attempt is due.
  bool Again() {
    if (--attempts_ <= 0) return false;
    std::int64_t jitter = wait_.count() > 0 ? Retrying().random(wait_.count()) : 0;
    wait_ += std::chrono::nanoseconds(jitter / 2);
    Retrying().sleep(wait_);
    return true;
  }

 private:
  std::int64_t attempts_;
  std::chrono::nanoseconds wait_;
};

}  // namespace zt::infra_api::session
