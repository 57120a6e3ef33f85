// Versions from any text: a strict semantic version is written back as the very text it was
// read from; comparing two loose versions (the input's two halves) is antisymmetric, and a
// normalised version normalises to itself.
#include <string>

#include "fuzz_target.h"
#include "toolkit/version.h"

namespace versions_target {

using namespace zt::toolkit;

ZT_FUZZ_TARGET(versions) {
  if (auto version = ParseSemanticVersion(data)) {
    ZT_FUZZ_CHECK_MSG(version->String() == data, version->String());
    ZT_FUZZ_CHECK(ComparePrecedence(*version, *version) == 0);
  }
  std::size_t middle = data.find('\n');
  std::string_view first = data.substr(0, middle);
  std::string_view second = middle == std::string_view::npos ? "" : data.substr(middle + 1);
  int forward = CompareVersion(first, second);
  int backward = CompareVersion(second, first);
  if (ParseSemanticVersion(NormalizeVersion(first)) &&
      ParseSemanticVersion(NormalizeVersion(second))) {
    ZT_FUZZ_CHECK(forward == -backward);
  }
  std::string normalized = NormalizeVersion(first);
  ZT_FUZZ_CHECK_MSG(NormalizeVersion(normalized) == normalized, normalized);
  (void)IsMinCLIVersion(first, second);
}

}  // namespace versions_target
