// The per-call options every service value holds: the object id, mask, filter and page.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace zt::infra_api::sk {

struct Options {
  std::optional<std::int64_t> Id{};      // the object the method works on
  std::string Mask{};                    // object mask; empty = none
  std::string Filter{};                  // object filter JSON; empty = none
  std::optional<std::int64_t> Limit{};   // page size; absent = no paging
  std::optional<std::int64_t> Offset{};  // first item of the page (with Limit); absent = 0
};

}  // namespace zt::infra_api::sk
