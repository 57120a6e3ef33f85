// The version of the infrastructure API client library, shown in its user agent.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace zt::infra_api::sk {

struct VersionInfo {
  std::int64_t Major = 0;
  std::int64_t Minor = 0;
  std::int64_t Patch = 0;
  std::string_view Pre;  // pre-release label; empty for a release

  // "v1.2.3", with "-<Pre>" when Pre is set.
  std::string String() const {
    std::string text =
        "v" + std::to_string(Major) + "." + std::to_string(Minor) + "." + std::to_string(Patch);
    return Pre.empty() ? text : text + "-" + std::string(Pre);
  }
};

// constexpr: no static initialiser makes it at start.
inline constexpr VersionInfo Version{0, 1, 0, "alpha"};

}  // namespace zt::infra_api::sk
