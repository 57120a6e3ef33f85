// Semantic versions (Semantic Versioning 2.0.0) and the version checks of the shell, the
// self-updater and plug-in management.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "toolkit/error.h"
#include "toolkit/product.h"

namespace zt::toolkit {

// The CLI's own version, as the user agent and the version checks carry it.
using toolkit::kCLIVersion;

struct SemanticVersion {
  std::uint64_t major = 0;
  std::uint64_t minor = 0;
  std::uint64_t patch = 0;
  std::vector<std::string> pre_release;  // dot-separated identifiers after "-"
  std::vector<std::string> build;        // dot-separated identifiers after "+"

  std::string String() const;
};

// Strict: three numbers without leading zeros, optional "-pre.release" and "+build"; no
// leading "v", no blanks. Failures are kParse errors naming the text.
Result<SemanticVersion> ParseSemanticVersion(std::string_view text);

// Precedence: -1, 0 or 1. Build metadata plays no part.
int ComparePrecedence(const SemanticVersion& a, const SemanticVersion& b);

// Trims surrounding white space; empty becomes "0.0.0"; fewer than three dot-separated parts
// are completed with "0" ("1" -> "1.0.0", "1.2" -> "1.2.0"); three or more stay as they are.
std::string NormalizeVersion(std::string_view text);

// Normalises both and compares them by precedence. A first text that does not parse gives -1
// (whatever the second), then a second that does not parse gives 1.
int CompareVersion(std::string_view first, std::string_view second);

// True when `cli_version` is at least `minimum`. The minimum is normalised as CompareVersion
// does, so "0.7" means 0.7.0; one that still does not parse counts as 0.0.0 (met).
bool IsMinCLIVersion(std::string_view minimum, std::string_view cli_version = kCLIVersion);

}  // namespace zt::toolkit
